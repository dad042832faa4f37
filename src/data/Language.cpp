/*
 * Maps a language to its text folder and its display name, with a warning and an empty string for
 * values without a case, none included.
 */
#include "data/Language.h"

#include "data/TextLib.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

void logUnknown(LanguageType type) { Debuger::LogWarning("Not Find LanguageType! _Type: " + enumText(type)); }

} // namespace

std::string Language::GetLanguagePath(LanguageType type) {
    switch (type) {
    case LanguageType::CH: return "ch/";
    case LanguageType::EN: return "en/";
    default: logUnknown(type); return "";
    }
}

// The name is looked up again on each call, not kept here.
std::string Language::GetLanguageName(LanguageType type) {
    switch (type) {
    case LanguageType::CH: return TextLib::Instance().GetString(44);
    case LanguageType::EN: return TextLib::Instance().GetString(45);
    default: logUnknown(type); return "";
    }
}

} // namespace QuillFrameWork
