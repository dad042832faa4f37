#pragma once
// What a native service hands back over the engine bridge: a code, a
// message and a content text (JSON for records, plain text for a version
// name or a device id).
#include <string>

namespace QuillFrameWork {

struct BridgeResult {
    // The code of a result that worked.
    static constexpr int SuccessCode = 0;

    int code = SuccessCode;
    std::string message;
    std::string content;

    // The code says success and there is something to read.
    bool isSuccess() const { return code == SuccessCode && !content.empty(); }
};

} // namespace QuillFrameWork
