#include "tools/TableState.h"

#include <map>

namespace QuillTools {
namespace {

std::string nameOr(const std::map<int, const char*>& names, int value) {
    auto it = names.find(value);
    return it != names.end() ? it->second : std::to_string(value);
}

} // namespace

std::string cardStateName(int state) {
    using S = CardObjectStatus;
    static const std::map<int, const char*> names{
        {S::None, "None"},
        {S::Prepare, "Prepare"},
        {S::Enter, "Enter"},
        {S::Stay, "Stay"},
        {S::Drag, "Drag"},
        {S::CardAction, "CardAction"},
        {S::Dialog, "Dialog"},
        {S::PreActionByBoss, "PreActionByBoss"},
        {S::EndLootByBoss, "EndLootByBoss"},
        {S::WaitClearByBoss, "WaitClearByBoss"},
        {S::WaitByBoss, "WaitByBoss"},
        {S::TransformByBoss, "TransformByBoss"},
        {S::StartSkillByBoss, "StartSkillByBoss"},
        {S::StartLootByBoss, "StartLootByBoss"},
        {S::BossActionOverByBoss, "BossActionOverByBoss"},
        {S::PrepareOver, "PrepareOver"},
        {S::Over, "Over"},
    };
    return nameOr(names, state);
}

std::string fightStateName(int state) {
    using F = FightUIState;
    static const std::map<int, const char*> names{
        {F::Deal, "Deal"},
        {F::BlackMaskText, "BlackMaskText"},
        {F::BlackMaskHide, "BlackMaskHide"},
        {F::BlackMaskShow, "BlackMaskShow"},
        {F::Talk, "Talk"},
        {F::WarningText, "WarningText"},
        {F::TableType, "TableType"},
        {F::EndGameVedio, "EndGameVedio"},
        {F::DealEyeOrMouth, "DealEyeOrMouth"},
        {F::ResetDestState, "ResetDestState"},
        {F::InitBoss, "InitBoss"},
        {F::DealBoss, "DealBoss"},
        {F::DealDefaultFace, "DealDefaultFace"},
        {F::DealDefaultHeart, "DealDefaultHeart"},
        {F::DealDefaultHands, "DealDefaultHands"},
        {F::GameFinish, "GameFinish"},
    };
    return nameOr(names, state);
}

} // namespace QuillTools
