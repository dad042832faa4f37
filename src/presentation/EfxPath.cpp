/*
 * Builds template paths from an effect's enum name or from a random stain number.
 */
#include "presentation/EfxPath.h"

#include "core/RandomSync.h"

namespace QuillFrameWork {

std::string EfxPath::GetEfxPath(EfxType type) {
    int value = toInt(type);
    std::string name(enumName(type));
    if (name.empty()) return "";
    // Depends on the order of EfxType: values after StabBlood5s go to the text folder,
    // ChainLightning excepted.
    if (value <= toInt(EfxType::StabBlood5s) || type == EfxType::ChainLightning) return EfxFolder + name;
    return TextEfxFolder + name;
}

std::string EfxPath::GetFloorBloodPath(bool isBig) {
    // A remainder of 0 to 6 becomes 1 to 7, giving for example "b3" for a big stain.
    int n = 1 + RandomLooks::CCRANDOM() % 7;
    return std::string(BloodFloorFolder) + (isBig ? "b" : "s") + std::to_string(n);
}

std::string EfxPath::GetFaceBloodPath(bool) {
    int n = 1 + RandomLooks::CCRANDOM() % 4;
    return std::string(BloodFloorFolder) + "face_blood" + std::to_string(n);
}

} // namespace QuillFrameWork
