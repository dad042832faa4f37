/*
 * Creates a poison buff by class name, fills in its settings and gives it to the card.
 */
#include "skills/CardSkillObject42.h"

#include "battle/CardBuff.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "data/DataUtils.h"

namespace {
constexpr int kPoisonRounds = 2;
} // namespace

void CardSkillObject42::applyTo(CardObject& card, const SkillPara& ) {
    TableSlots* table = card.tableSlots;
    std::unique_ptr<CardBuff> made = QuillFrameWork::DataUtils::Instance().getActivator<CardBuff>("PoisonBuffObject");
    // Without a buff or a table nothing happens; a buff already made is freed by its unique_ptr.
    if (!made || !table) return;
    // init runs before the settings are written, so it cannot overwrite them.
    made->init();
    made->config["point"] = value();
    made->config["round"] = kPoisonRounds;
    // The table's arena takes ownership, and the card receives what adopt returns.
    card.addBuff(table->arena().adopt(std::move(made)));
}
