#pragma once
// What the runner reads off a running battle at one moment: the outcome,
// the desk order and the screen's state, the open pop-up, whether a
// dialogue runs, and every occupied slot with its card's numbers. Plain
// data, so that the JSON lines, the expectations of scenario scripts and
// the bots all work on the same picture.
#include "core/GameVocabulary.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillTools {

struct SkillState {
    int id = 0;
    int value = 0;
    bool operator==(const SkillState&) const = default;
};

struct CardState {
    int id = 0;
    // The card kind's name ("Monster", "Weapon_F", ...).
    std::string type;
    int point = 0;
    int maxPoint = 0;
    int life = 0;
    int defence = 0;
    int round = 0;
    // The card's state name ("Stay", "CardAction", ...).
    std::string state;
    std::vector<SkillState> skills;
    // The next hit on it is absorbed (not part of the JSON lines).
    bool shielded = false;
    bool operator==(const CardState&) const = default;
};

struct PopupState {
    // The window kind's name ("PopupUI_ChoiceCard", "PopupUI", ...).
    std::string kind;
    // The offered card ids, for the card choice.
    std::vector<int> cards;
    bool operator==(const PopupState&) const = default;
};

struct TableState {
    // "None", "Fail" or "Success".
    std::string battleResult = "None";
    int order = 0;
    // The battle screen's state name ("Deal", "Talk", ...).
    std::string state;
    std::optional<PopupState> popup;
    bool talking = false;
    std::map<QuillFrameWork::SlotName, CardState> slots;
    // The window on top of the focus stack ("StartUI", "FightUI", ...), "" for none.
    std::string window;
    // Every open window, bottom to top of the focus stack.
    std::vector<std::string> windows;
    bool operator==(const TableState&) const = default;
};

// Makes into equal to from, keeping the room into already has: the cards of
// the slots both hold are copied over in place, so their names and skill
// lists allocate nothing (a plain copy remakes every card).
void copyTableInto(const TableState& from, TableState& into);

// out = text, left alone when it already reads so: the settle reads the
// table every frame, and most names stay as they were.
inline void keepOrAssign(std::string& out, std::string_view text) {
    if (out != text) out.assign(text);
}

// Names for the numbers the game keeps as plain integers; the second form
// fills a string in place (the settle reads the table every frame).
std::string cardStateName(int state);
std::string fightStateName(int state);
void cardStateName(int state, std::string& out);
void fightStateName(int state, std::string& out);

} // namespace QuillTools
