#pragma once
// Where each language's texts live and what the language is called.
#include "core/GameVocabulary.h"

#include <string>

namespace QuillFrameWork {

class Language {
public:
    // "ch/" for CH, "en/" for EN; empty (and a log) for any other value.
    static std::string GetLanguagePath(LanguageType type);
    // Text 44 for CH, 45 for EN; empty (and a log) for any other value.
    static std::string GetLanguageName(LanguageType type);
};

} // namespace QuillFrameWork
