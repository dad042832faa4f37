#pragma once
// The login windows as components by their window kind's name.
namespace QuillFrameWork {

void registerPlatformWindows();

} // namespace QuillFrameWork
