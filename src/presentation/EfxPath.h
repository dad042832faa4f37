#pragma once
// Templates of the short-lived effects: blood, floating texts, lightning.
#include "core/GameVocabulary.h"

#include <string>

namespace QuillFrameWork {

class EfxPath {
public:
    static constexpr const char* EfxFolder = "Prefabs/EFX/";
    static constexpr const char* TextEfxFolder = "Prefabs/EFX/TextEfx/";
    static constexpr const char* BloodFloorFolder = "Prefabs/EFX/BloodFloor/";

    // "" for a value that is not an effect kind.
    static std::string GetEfxPath(EfxType type);
    // One of seven big ("b") or small ("s") stains, at random.
    static std::string GetFloorBloodPath(bool isBig);
    // One of four, at random; both sizes share them.
    static std::string GetFaceBloodPath(bool isBig);
};

} // namespace QuillFrameWork
