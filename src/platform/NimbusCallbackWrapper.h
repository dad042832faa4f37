#pragma once
// One event of the account service's event channel:
// {"type": int, "result": {...}, "errorMsg": text}. resultJson keeps the raw text.
#include <nlohmann/json.hpp>

#include <string>

namespace QuillFrameWork {

struct NimbusCallbackWrapper {
    int type = 0;
    nlohmann::json resultDic = nlohmann::json::object();
    bool hasResult = false;
    std::string errorMsg;
    std::string resultJson;

    // None when the text is not a JSON object.
    static bool read(const std::string& text, NimbusCallbackWrapper& out);
};

} // namespace QuillFrameWork
