/*
 * Checks the loaded tables against each other and against the rules the game plays them by: ids
 * must resolve, order numbers must run without gaps and numbered classes must exist. The
 * constructor indexes the dialogue and loot group ids, and run() then goes through the tables one
 * by one. The checks share that index and the problem list, but none uses what another found. Most
 * findings pass through the need... helpers to report(), which turns a row and a column name into
 * a position in the file. Where a referenced table is not present the helpers stay silent, so one
 * absent file does not cause an error at each row that refers to it.
 */
#include "game/lint/ContentLinter.h"

#include "data/CellParser.h"
#include "data/ConditionString.h"
#include "data/DataUtils.h"
#include "presentation/EnemSoundPara.h"

#include <algorithm>
#include <map>

namespace QuillLint {
using namespace QuillFrameWork;

namespace {

// These are values of eftType whose skill values are themselves ids. For kTransformSkill they are
// card ids, given by the card or boss that carries the skill; for the other four, eftValue1 of the
// skill row is a skill id.
constexpr int kTransformSkill = 11;
constexpr int kGiveSkill = 17;
constexpr int kRemoveSkill = 18;
constexpr int kRaiseSkill = 26;
constexpr int kRaiseSkillToo = 27;
// The name of a level is the text with the id 1000 + level, so level 3 needs text 1003.
constexpr int kLevelNameBase = 1000;

// This is a range test on the numbers, so it holds as long as the card kinds lie without gaps
// between Player and Boss.
bool isCardKind(CardType type) { return toInt(type) >= toInt(CardType::Player) && toInt(type) <= toInt(CardType::Boss); }

// Speaker names shown for a portrait id in dialogue.
int speakerNameText(int headID) {
    // The result 0 means that the portrait has no name text to look up; checkTalkings skips such
    // lines.
    switch (headID) {
    case 1: return 1007010;
    case 2: return 1007020;
    case 3: return 1007030;
    case 12: return 1010050;
    default: return 0;
    }
}

std::string number(int value) { return std::to_string(value); }

// Rows grouped by a key, each group sorted by its order number (stable, so
// rows of one order stay in file order).
template <class R, class KeyOf, class OrderOf>
std::map<int, std::vector<const R*>> ordered(const std::vector<const R*>& rows, KeyOf keyOf, OrderOf orderOf) {
    // The groups hold pointers into the caller's table, which must outlive them. The map also
    // hands the groups out by ascending key.
    std::map<int, std::vector<const R*>> groups;
    for (const R* row : rows) groups[keyOf(*row)].push_back(row);
    // The order checks compare a row with the one before it, so rows with equal order numbers have
    // to end up as neighbours. Being stable, the sort puts the blame for a duplicate on the row
    // further down the file.
    for (auto& [key, group] : groups)
        std::stable_sort(group.begin(), group.end(), [&](const R* a, const R* b) { return orderOf(*a) < orderOf(*b); });
    return groups;
}

} // namespace

// The tables must be loaded before this runs, because the two sets are filled here once. The three
// arguments are kept by reference and must outlive the linter.
ContentLinter::ContentLinter(const LintTables& tables, const DataUtils& classes, TableProblems& problems)
    : tables_(tables), classes_(classes), problems_(problems) {
    // A dialogue exists as soon as one line carries its id, and a loot group as soon as one row
    // does; the sets spare a scan of the table for each reference.
    for (const TalkingData* line : tables_.talkings.inFileOrder) dialogues_.insert(line->talkingEventID);
    for (const LootData* loot : tables_.loots.inFileOrder) lootGroups_.insert(loot->groupID);
}

void ContentLinter::run() {
    // The order of these calls shows in the result only between problems at the same place, as
    // ContentCheck sorts the list stably afterwards.
    checkConfig();
    checkCards();
    checkSkills();
    checkCardEvents();
    checkLoots();
    checkDesks();
    checkDeskOrders();
    checkTalkings();
    checkTalkingOrders();
    checkSights();
    checkPostProcesses();
    checkBosses();
    checkTexts();
}

template <class R>
void ContentLinter::report(const LintTable<R>& table, const R& record, std::string_view column,
                           TableProblem::Severity severity, std::string message) {
    // An empty column means that the row as a whole is at fault, so the message gets no column
    // prefix. The message is moved in that branch alone; the other one still reads it.
    std::string text = column.empty() ? std::move(message) : "column " + std::string(column) + ": " + message;
    problems_.push_back({table.file, table.lineOf(record.id), table.columnOf(column), severity, std::move(text)});
}

void ContentLinter::fileProblem(const std::string& file, std::string message) {
    problems_.push_back({file, 1, 1, TableProblem::Severity::Error, std::move(message)});
}

// An id of 0 gets no special treatment here or in the other need... helpers. Where 0 stands for
// "none", the caller has to test for it first, or the row is reported.
template <class R>
void ContentLinter::needCard(const LintTable<R>& table, const R& record, std::string_view column, int cardId) {
    if (tables_.cards.present && !tables_.cards.find(cardId))
        error(table, record, column, "card " + number(cardId) + " does not exist");
}

// One problem is added per bad id, so a list naming the same absent card twice is reported twice
// at the same column.
template <class R>
void ContentLinter::needCards(const LintTable<R>& table, const R& record, std::string_view column,
                              const std::vector<int>& ids) {
    for (int id : ids) needCard(table, record, column, id);
}

template <class R>
void ContentLinter::needSkill(const LintTable<R>& table, const R& record, std::string_view column, int skillId) {
    if (tables_.skills.present && !tables_.skills.find(skillId))
        error(table, record, column, "skill " + number(skillId) + " does not exist");
}

template <class R>
void ContentLinter::needDialogue(const LintTable<R>& table, const R& record, std::string_view column,
                                 int talkingEventID) {
    if (tables_.talkings.present && !dialogues_.count(talkingEventID))
        error(table, record, column, "dialogue " + number(talkingEventID) + " has no lines");
}

// Returns "" when the text is found in each language table that is present; a language without its
// table is passed over. The result is worded to follow "is missing in".
std::string ContentLinter::missingTextLanguages(int textId) const {
    std::vector<std::string> missing;
    for (const LintTexts* texts : {&tables_.chinese, &tables_.english})
        if (texts->present && !texts->has(textId)) missing.push_back(texts->language + "/UIText");
    if (missing.empty()) return "";
    // Two languages are looked at, so there are never more than two names to join.
    return missing.size() == 1 ? missing[0] : missing[0] + " and " + missing[1];
}

template <class R>
void ContentLinter::needText(const LintTable<R>& table, const R& record, std::string_view column, int textId) {
    std::string missing = missingTextLanguages(textId);
    if (!missing.empty()) error(table, record, column, "text " + number(textId) + " is missing in " + missing);
}

void ContentLinter::checkConfig() {
    const auto& table = tables_.config;
    if (!table.present) return;
    const ConfigData* defaults = table.find(1);
    // Without row 1 there is no record to go on with, hence the return after the problem is noted.
    if (!defaults) {
        fileProblem(table.file, "there is no row 1; the settings defaults are read from it");
        return;
    }
    int language = toInt(defaults->language);
    if (language < -1 || language > 1)
        error(table, *defaults, "language", "language " + number(language) + " is not -1 (ask), 0 (CH) or 1 (EN)");
}

void ContentLinter::checkCards() {
    const auto& table = tables_.cards;
    if (!table.present) return;
    // These ids are built into the program and not named by a row, so an absent one is reported
    // against the file.
    for (int id : DefaultCardIds)
        if (!table.find(id))
            fileProblem(table.file, "default card " + number(id) + " does not exist; the body is refilled with it");
    for (const CardData* card : table.inFileOrder) {
        if (!isCardKind(card->cardType))
            error(table, *card, "cardType", "cardType " + number(toInt(card->cardType)) + " is not a card kind (0 to 10)");
        // In the optional columns of a card 0 means "none": no name, no content text, no dialogue,
        // no loot group.
        if (card->cardNameId != 0) needText(table, *card, "cardNameId", card->cardNameId);
        if (card->cardContentStrId != 0) needText(table, *card, "cardContentStrId", card->cardContentStrId);
        if (card->talkingEventID != 0) needDialogue(table, *card, "talkingEventID", card->talkingEventID);
        if (card->lootGroupID != 0 && tables_.loots.present && !lootGroups_.count(card->lootGroupID))
            error(table, *card, "lootGroupID", "loot group " + number(card->lootGroupID) + " does not exist");
        struct SkillSlot {
            int skillId;
            std::string_view idColumn, valueColumn;
            // A reference to the card's own list, valid while the table holds the card.
            const std::vector<int>& values;
        };
        // Both skill slots go through the same loop, each paired with its column names so that a
        // problem points at the right cell.
        const SkillSlot slots[] = {
            {card->cardSkillID_1_init, "cardSkillID_1_init", "cardSkillValue_1_init", card->cardSkillValue1List},
            {card->cardSkillID_2_init, "cardSkillID_2_init", "cardSkillValue_2_init", card->cardSkillValue2List}};
        for (const SkillSlot& slot : slots) {
            if (slot.skillId == 0) continue;
            needSkill(table, *card, slot.idColumn, slot.skillId);
            const CardSkillData* skill = tables_.skills.find(slot.skillId);
            // An unknown skill has been reported by needSkill just above, so the null test merely
            // guards the read of eftType. With kTransformSkill the slot's values are card ids; for
            // other kinds they are left unchecked.
            if (skill && skill->eftType == kTransformSkill) needCards(table, *card, slot.valueColumn, slot.values);
        }
    }
}

void ContentLinter::checkSkills() {
    const auto& table = tables_.skills;
    if (!table.present) return;
    for (const CardSkillData* skill : table.inFileOrder) {
        // Skill and condition classes are created by a name ending in the number from the table:
        // eftType 11 needs CardSkillObject11. A number without a registered class is caught here,
        // before a battle asks for it.
        std::string skillClass = "CardSkillObject" + number(skill->eftType);
        if (!classes_.hasClass(skillClass))
            error(table, *skill, "eftType", "eftType " + number(skill->eftType) + " has no skill class (" + skillClass + ")");
        std::string conditionClass = "CardConditionObject" + number(toInt(skill->conditionType));
        if (!classes_.hasClass(conditionClass))
            error(table, *skill, "conditionType",
                  "conditionType " + number(toInt(skill->conditionType)) + " has no condition class (" +
                      conditionClass + ")");
        // The enum fields can hold numbers outside their enum, so they are tested by value after
        // loading.
        if (!isEnumDefined(skill->eftTarget))
            error(table, *skill, "eftTarget", "eftTarget " + number(toInt(skill->eftTarget)) + " is not an EffectTarget");
        if (!isEnumDefined(skill->costType))
            error(table, *skill, "costType", "costType " + number(toInt(skill->costType)) + " is not a CostType");
        struct KindList {
            std::string_view column;
            const std::vector<CardType>& kinds;
        };
        // The three kind columns share one rule; each bad kind in a list gives a problem of its
        // own.
        for (const KindList& list : {KindList{"actionScType", skill->actionScTypes},
                                     KindList{"actionTgType", skill->actionTgTypes},
                                     KindList{"eftTargetType", skill->eftTargetTypes}}) {
            for (CardType kind : list.kinds)
                if (!isCardKind(kind))
                    error(table, *skill, list.column,
                          "kind " + number(toInt(kind)) + " is not a card kind (0 to 10, or -1 alone for all)");
        }
        for (auto [column, condition] : {std::pair<std::string_view, const std::string&>{"conditionV1", skill->conditionV1},
                                         std::pair<std::string_view, const std::string&>{"conditionV2", skill->conditionV2}}) {
            // check() answers with the reason a condition is malformed, or with an empty string
            // when it is well formed. The reason is worded to follow the quoted condition.
            if (std::string why = ConditionString::check(condition); !why.empty())
                error(table, *skill, column, "condition \"" + CellParser::printable(condition) + "\" " + why);
        }
        if (skill->skillNameId != 0) needText(table, *skill, "skillNameId", skill->skillNameId);
        if (skill->skillContentStrId != 0) needText(table, *skill, "skillContentStrId", skill->skillContentStrId);
        // Giving and removing always need a skill to act on, so an eftValue1 of 0 is looked up
        // like any other id. The two raising kinds may leave it at 0, and then nothing is looked
        // up.
        bool namesASkill = skill->eftType == kGiveSkill || skill->eftType == kRemoveSkill ||
                           ((skill->eftType == kRaiseSkill || skill->eftType == kRaiseSkillToo) && skill->eftValue1 != 0);
        if (namesASkill) needSkill(table, *skill, "eftValue1", skill->eftValue1);
    }
}

void ContentLinter::checkCardEvents() {
    const auto& table = tables_.cardEvents;
    if (!table.present) return;
    for (const CardEventData* event : table.inFileOrder) {
        // The row id itself is the enum value here, so no column is named.
        if (!enumFromInt<CardEventType>(event->id))
            error(table, *event, "", "row id " + number(event->id) + " is not a CardEventType (0 to 10)");
        if (event->stringID != 0) needText(table, *event, "stringID", event->stringID);
    }
}

void ContentLinter::checkLoots() {
    const auto& table = tables_.loots;
    if (!table.present) return;
    for (const LootData* loot : table.inFileOrder) {
        // mark is what was recognised in the randMark cell. It is empty when nothing in the cell
        // was usable, which is why the message shows the raw cell.
        if (loot->mark.empty())
            error(table, *loot, "randMark",
                  "randMark \"" + CellParser::printable(loot->randMark) +
                      "\" holds no mark (A, B, C or alternate); the offer is never made");
        needCards(table, *loot, "items", loot->loot_list);
    }
}

void ContentLinter::checkDesks() {
    const auto& table = tables_.desks;
    if (!table.present) return;
    // The steps are needed in playing order and not in file order, because a DealBoss step depends
    // on the InitBoss step played before it.
    auto levels = ordered(table.inFileOrder, [](const DeskData& d) { return d.levelId; },
                          [](const DeskData& d) { return d.orderId; });
    for (const auto& [level, steps] : levels) {
        // The name is checked once per level and reported at its first step. Levels numbered 0 or
        // below are not asked for a name.
        if (level > 0) {
            std::string missing = missingTextLanguages(kLevelNameBase + level);
            if (!missing.empty())
                error(table, *steps.front(), "levelId",
                      "level " + number(level) + " has no name: text " + number(kLevelNameBase + level) +
                          " is missing in " + missing);
        }
        // The boss group starts at 0 in each level, so a boss set up in one level does not carry
        // over to the next. A later InitBoss replaces it: with InitBoss 2, DealBoss, InitBoss 3,
        // DealBoss, the second DealBoss is checked against group 3.
        int bossGroup = 0;
        for (const DeskData* step : steps) {
            if (step->eventType == "InitBoss") bossGroup = step->eventValue;
            checkDeskStep(*step, bossGroup);
        }
    }
}

void ContentLinter::checkDeskStep(const DeskData& desk, int bossGroupOfLevel) {
    const auto& table = tables_.desks;
    const std::string& type = desk.eventType;
    // An unknown kind does not end the check. The columns common to the step kinds are still
    // examined, while the tests by name further down do not match it.
    if (!DeskData::isKnownEventType(type)) {
        error(table, desk, "eventType",
              "eventType \"" + CellParser::printable(type) + "\" is not a step kind; it would be played as Deal");
    }
    needCards(table, desk, "cards_progress", desk.enemyCardList);
    needCards(table, desk, "cards_loop", desk.loopCardList);
    // This is a note and not an error, as the level still plays on past a step that deals nothing.
    if (type == "Deal" && desk.enemyCardList.empty())
        note(table, desk, "cards_progress", "the step has no enemy cards, so it deals nothing (its loop cards included)");
    if (desk.postProcess != 0 && tables_.postProcesses.present && !tables_.postProcesses.find(desk.postProcess))
        error(table, desk, "postProcess", "screen effect " + number(desk.postProcess) + " does not exist");
    for (std::string_view column : {std::string_view("sound"), std::string_view("sound_loop")}) {
        const std::string& key = column == "sound" ? desk.sound : desk.sound_loop;
        const auto& known = QuillFrameWork::EnemSoundPara::soundByName();
        // "0" and "-1" are accepted as no sound. Other keys are compared with the names the game
        // itself uses for its steps, and the message lists those, so it follows that table when
        // names are added.
        if (key != "0" && key != "-1" && !known.count(key)) {
            std::string names;
            for (const auto& [name, kind] : known) names += (names.empty() ? "" : ", ") + name;
            note(table, desk, column,
                 "sound \"" + CellParser::printable(key) + "\" plays nothing (the steps know " + names + ")");
        }
    }
    // What eventValue and its two companions mean depends on the kind of step, so each kind has
    // its own lookup: a dialogue, a text or a card.
    if (type == "Talk") needDialogue(table, desk, "eventValue", desk.eventValue);
    if (type == "BlackMaskText" || type == "WarningText") {
        // Zero and negative numbers stand for no text, so a step may fill just one of the two
        // values.
        if (desk.eventValue > 0) needText(table, desk, "eventValue", desk.eventValue);
        if (desk.eventValue2 > 0) needText(table, desk, "eventValue2", desk.eventValue2);
    }
    if (type == "WarningText" && desk.eventValue3 > 0) needCard(table, desk, "eventValue3", desk.eventValue3);
    // These steps deal exactly the card in eventValue, so 0 is not excused here. DealDefaultFace
    // below may leave either of its two cards at 0.
    if (type == "DealDefaultHeart" || type == "DealEyeOrMouth") needCard(table, desk, "eventValue", desk.eventValue);
    if (type == "DealDefaultFace") {
        if (desk.eventValue != 0) needCard(table, desk, "eventValue", desk.eventValue);
        if (desk.eventValue2 != 0) needCard(table, desk, "eventValue2", desk.eventValue2);
    }
    // What follows needs the boss table. Checks that do not depend on it belong above this return,
    // or they would be skipped along with it.
    if (!tables_.bosses.present) return;
    auto stageExists = [&](int group, int stage) {
        // Group and stage have to match in the same row: a group with stages 1 and 2 does not have
        // stage 3 just because another group does.
        for (const BossData* phase : tables_.bosses.inFileOrder)
            if (phase->bossGroupId == group && phase->stage == stage) return true;
        return false;
    };
    auto groupExists = [&](int group) {
        for (const BossData* phase : tables_.bosses.inFileOrder)
            if (phase->bossGroupId == group) return true;
        return false;
    };
    if (type == "InitBoss") {
        if (!groupExists(desk.eventValue)) {
            // The group is tested before the stage, so an unknown group gives one error and not a
            // second one about its stage.
            error(table, desk, "eventValue", "boss group " + number(desk.eventValue) + " does not exist");
        } else if (!stageExists(desk.eventValue, desk.eventValue2)) {
            error(table, desk, "eventValue2",
                  "boss group " + number(desk.eventValue) + " has no stage " + number(desk.eventValue2));
        }
    }
    // A stage of -1 ends the boss and names no row, so there is nothing to find.
    if (type == "DealBoss" && desk.eventValue2 != -1) {
        if (bossGroupOfLevel == 0) {
            // A group of 0 means that no InitBoss step has set one so far in this level.
            error(table, desk, "eventType", "a DealBoss step with no InitBoss step before it in level " +
                                                number(desk.levelId));
        } else if (groupExists(bossGroupOfLevel) && !stageExists(bossGroupOfLevel, desk.eventValue2)) {
            // An unknown group was already reported at its InitBoss step. If that step names group
            // 5, which does not exist, the DealBoss steps after it stay silent.
            error(table, desk, "eventValue2",
                  "boss group " + number(bossGroupOfLevel) + " has no stage " + number(desk.eventValue2) +
                      " (-1 ends the boss)");
        }
    }
}

void ContentLinter::checkDeskOrders() {
    const auto& table = tables_.desks;
    auto levels = ordered(table.inFileOrder, [](const DeskData& d) { return d.levelId; },
                          [](const DeskData& d) { return d.orderId; });
    for (const auto& [level, steps] : levels) {
        std::string name = "level " + number(level);
        // Steps are played by counting up from 1, so expected is the number that must come next.
        // With the orders 1, 2, 4, 4, 6 the first 4 is reported as following a gap, the second 4
        // as a duplicate, and 6 is not reported, because one gap is named per level.
        int expected = 1;
        bool gapSeen = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            const DeskData& step = *steps[i];
            if (i > 0 && steps[i - 1]->orderId == step.orderId) {
                error(table, step, "orderId",
                      name + " has two steps with orderId " + number(step.orderId) + " (the other is row " +
                          number(steps[i - 1]->id) + ")");
                // A duplicate leaves expected alone: after 2, 2 the next step must still be 3.
                continue;
            }
            // Such steps do not count towards the sequence, so the orders 0, 1, 2 give one error
            // for the 0 and none for the rest.
            if (step.orderId < 1) {
                error(table, step, "orderId", "orderId " + number(step.orderId) + " is never played (steps count from 1)");
                continue;
            }
            if (step.orderId != expected && !gapSeen) {
                gapSeen = true;
                // If expected is still 1, no playable step came before this one and the level
                // cannot start. Otherwise the steps up to expected - 1 are played: for 1, 2, 4 the
                // level ends after step 2.
                error(table, step, "orderId",
                      expected == 1 ? name + " has no orderId 1, so none of its steps is played"
                                    : name + ": orderId " + number(step.orderId) + " follows a gap (there is no orderId " +
                                          number(expected) + "); the level ends after step " + number(expected - 1) +
                                          " and never plays the steps after the gap");
            }
            // The count goes on from the step found, even after a gap.
            expected = step.orderId + 1;
        }
    }
}

void ContentLinter::checkTalkings() {
    const auto& table = tables_.talkings;
    for (const TalkingData* line : table.inFileOrder) {
        // An empty text cell arrives here as "0", which would be shown to the player as it stands.
        // The two languages are tested apart, so one line can give two errors.
        if (line->text == "0") error(table, *line, "text", "the line is empty; it would show \"0\"");
        if (line->text_en == "0") error(table, *line, "text_en", "the line is empty; it would show \"0\"");
        // The speaker's name is needed for lines of the other side alone. The problem is placed at
        // headID, since the portrait decides which name text is used.
        if (int speaker = speakerNameText(line->headID); speaker != 0 && !line->isMySide)
            needText(table, *line, "headID", speaker);
    }
}

void ContentLinter::checkTalkingOrders() {
    const auto& table = tables_.talkings;
    auto dialogues = ordered(table.inFileOrder, [](const TalkingData& t) { return t.talkingEventID; },
                             [](const TalkingData& t) { return t.orderID; });
    for (const auto& [dialogue, lines] : dialogues) {
        std::string name = "dialogue " + number(dialogue);
        int expected = 1;
        bool gapSeen = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TalkingData& line = *lines[i];
            if (i > 0 && lines[i - 1]->orderID == line.orderID) {
                error(table, line, "orderID",
                      name + " has two lines with orderID " + number(line.orderID) + " (the other is row " +
                          number(lines[i - 1]->id) + ")");
                // As with the steps of a level, a repeated number does not move the count on.
                continue;
            }
            if (line.orderID < 1) {
                error(table, line, "orderID", "orderID " + number(line.orderID) + " is never shown (lines count from 1)");
                continue;
            }
            if (line.orderID != expected && !gapSeen) {
                gapSeen = true;
                error(table, line, "orderID",
                      expected == 1 ? name + " has no orderID 1, so none of its lines is shown"
                                    : name + ": orderID " + number(line.orderID) + " follows a gap (there is no orderID " +
                                          number(expected) + "); the dialogue ends after line " + number(expected - 1) +
                                          " and never shows the lines after the gap");
            }
            expected = line.orderID + 1;
        }
    }
}

void ContentLinter::checkSights() {
    const auto& table = tables_.sights;
    for (const SightData* sight : table.inFileOrder) {
        // The row id packs two numbers: 2003 is scene 2, state 3. States therefore run from 0 to
        // 999 within a scene.
        int scene = sight->id / 1000;
        int state = sight->id % 1000;
        if (sight->thisStateID != state)
            error(table, *sight, "thisStateID",
                  "row id " + number(sight->id) + " is scene " + number(scene) + ", state " + number(state) +
                      ", but thisStateID is " + number(sight->thisStateID));
        // A differing sceneId is just a note because the scene is taken from the row id; a
        // differing thisStateID above is an error.
        if (sight->sceneId != scene)
            note(table, *sight, "sceneId",
                 "sceneId " + number(sight->sceneId) + " differs from the scene of the row id (" + number(scene) +
                     "); only the row id counts");
        if (sight->random_sec_min > sight->random_sec_max)
            note(table, *sight, "random_sec", "the minimum is above the maximum; they are taken the other way round");
    }
}

void ContentLinter::checkPostProcesses() {
    const auto& table = tables_.postProcesses;
    if (!table.present) return;
    // Rows 1 and 3 are started by number from the program, so no other table refers to them and
    // their absence has to be tested here.
    if (!table.find(1)) fileProblem(table.file, "there is no row 1; the game starts it when a battle is prepared");
    if (!table.find(3)) fileProblem(table.file, "there is no row 3; the game starts it when the heart is hurt");
    for (const PostProcessData* effect : table.inFileOrder) {
        // The class name is derived from the type cell, and the base class is what a type outside
        // the three known ones falls back to.
        if (effect->configClassName() == "BasePostProcessConfig")
            note(table, *effect, "type",
                 "type \"" + CellParser::printable(effect->type) +
                     "\" is not Transition, Refraction or Overlay; the effect shows nothing");
    }
}

void ContentLinter::checkBosses() {
    const auto& table = tables_.bosses;
    std::map<std::pair<int, int>, int> firstOfStage;
    for (const BossData* phase : table.inFileOrder) {
        // emplace does not overwrite, so the map keeps the first row of each group and stage. If
        // rows 10, 11 and 12 share both, 11 and 12 are reported and both messages name row 10.
        auto [it, fresh] = firstOfStage.emplace(std::make_pair(phase->bossGroupId, phase->stage), phase->id);
        if (!fresh)
            error(table, *phase, "stage",
                  "boss group " + number(phase->bossGroupId) + " has stage " + number(phase->stage) +
                      " already (row " + number(it->second) + "); this phase is dropped");
        // The other columns are checked even for a phase reported as dropped. The boss card itself
        // is required, while the two loot items may be 0 for none.
        needCard(table, *phase, "cardId", phase->cardId);
        needCards(table, *phase, "cards_progress", phase->enemyCardList);
        needCards(table, *phase, "cards_loop", phase->loopCardList);
        if (phase->loot_item_InStart != 0) needCard(table, *phase, "loot_item_InStart", phase->loot_item_InStart);
        if (phase->loot_item_InEnd != 0) needCard(table, *phase, "loot_item_InEnd", phase->loot_item_InEnd);
        struct BossSkill {
            int id, value;
            std::string_view idColumn, valueColumn;
        };
        // A phase has three skill slots with a single value each, where a card has two slots with
        // lists.
        for (const BossSkill& skill : {BossSkill{phase->bossSkillID_1, phase->bossSkillValue_1, "bossSkillID_1", "bossSkillValue_1"},
                                       BossSkill{phase->bossSkillID_2, phase->bossSkillValue_2, "bossSkillID_2", "bossSkillValue_2"},
                                       BossSkill{phase->bossSkillID_3, phase->bossSkillValue_3, "bossSkillID_3", "bossSkillValue_3"}}) {
            if (skill.id == 0) continue;
            needSkill(table, *phase, skill.idColumn, skill.id);
            const CardSkillData* data = tables_.skills.find(skill.id);
            // As on cards, the value of a transforming skill is the card to turn into.
            if (data && data->eftType == kTransformSkill) needCard(table, *phase, skill.valueColumn, skill.value);
        }
    }
}

void ContentLinter::checkTexts() {
    const LintTexts* languages[] = {&tables_.chinese, &tables_.english};
    for (const LintTexts* texts : languages) {
        if (!texts->present) continue;
        // The program asks for these texts by number, so no row refers to them and the checks of
        // the other tables cannot find them absent.
        for (int id : FixedTextIds)
            if (!texts->has(id)) fileProblem(texts->file, "text " + number(id) + ", which the game shows by itself, is missing");
    }
    // Two passes compare the languages both ways: the first finds Chinese ids absent from the
    // English table, the second the reverse. Both tables must be present, or the whole of one
    // would count as missing.
    for (int i = 0; i < 2; ++i) {
        const LintTexts& these = *languages[i];
        const LintTexts& others = *languages[1 - i];
        if (!these.present || !others.present) continue;
        for (const auto& [id, line] : these.table.lineOf)
            if (!others.has(id))
                problems_.push_back({these.file, line, 1, TableProblem::Severity::Error,
                                     "text " + number(id) + " is missing in " + others.language + "/UIText"});
    }
}

} // namespace QuillLint
