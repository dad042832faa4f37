#pragma once
// Registers the card kinds (all but the boss, which comes with the skills),
// the live-number classes and the buffs by name. Call once at start;
// registering twice is an error.
namespace QuillFrameWork {
class DataUtils;
}

void registerCardClasses(QuillFrameWork::DataUtils& utils);
