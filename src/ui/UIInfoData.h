#pragma once
// A window asked for and not yet made.
#include "core/GameVocabulary.h"
#include "core/Value.h"
#include "ui/UIPath.h"

#include <string>
#include <utility>

namespace QuillFrameWork {

struct UIInfoData {
    UIInfoData(EnumUIType type, std::string path, ValueList params)
        : UIType(type), ScriptType(UIPath::GetUIScript(type)), Path(std::move(path)), UIParams(std::move(params)) {}

    EnumUIType UIType;
    std::string ScriptType;
    std::string Path;
    // Empty when the caller gave none.
    ValueList UIParams;
};

} // namespace QuillFrameWork
