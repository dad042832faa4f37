#pragma once
// One running game as the runner drives it: frames of 1/60 s, the table's
// picture, the settle facts, the player's legal drags and their previews,
// and the player's hands on the game: drags through the pointer, buttons
// of the open pop-up, clicks on the black mask and the dialogue.
//
// The game's own session implements it on a headless host; tests give
// small fakes to the settle loop, the scenario runner and the bots.
#include "core/GameVocabulary.h"
#include "tools/ScenarioStep.h"
#include "tools/SettleFacts.h"
#include "tools/TableState.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace QuillTools {

struct StepOutcome {
    bool ok = true;
    std::string error;
    static StepOutcome success() { return {}; }
    static StepOutcome failure(std::string why) { return {false, std::move(why)}; }
};

// A drag the player may make now, and what the game calls it.
struct DragOption {
    QuillFrameWork::SlotName from = QuillFrameWork::SlotName::none;
    QuillFrameWork::SlotName onto = QuillFrameWork::SlotName::none;
    QuillFrameWork::CardEventType event = QuillFrameWork::CardEventType::None;
    bool operator==(const DragOption&) const = default;
};

// The numbers the game's preview predicts for a card if the drag is made.
struct PreviewCard {
    int point = 0;
    int life = 0;
    int defence = 0;
    bool over = false;
    int round = 0;
    bool shielded = false;
};

struct DragPreview {
    std::map<QuillFrameWork::SlotName, PreviewCard> cards;
};

// What one of a card's skills does, from its record.
struct SkillRecordInfo {
    int id = 0;
    // The effect (the skill class number) and its strength at level 0.
    int eftType = 0;
    int value = 0;
    QuillFrameWork::SkillConditionType condition = QuillFrameWork::SkillConditionType::None;
    QuillFrameWork::CostType cost = QuillFrameWork::CostType::None;
    QuillFrameWork::EffectTarget target = QuillFrameWork::EffectTarget::None;
    // The card's plain behaviour, told by its text rather than a label.
    bool isDefault = false;
};

// What an offered card is, from its record.
struct CardRecordInfo {
    int id = 0;
    QuillFrameWork::CardType type = QuillFrameWork::CardType::Enyone;
    int point = 0;
    int maxPoint = 0;
    int life = 0;
    // Player actions between the card's lunges (0: it never lunges).
    int actionCount = 0;
    // Skills that do something beyond the card's plain text (not default).
    int activeSkills = 0;
    // All its skills, the default ones too.
    std::vector<SkillRecordInfo> skills{};
};

// How the player's hands play the table: drags with the pointer, keys (the
// focus marker: arrows and Return), the game pad (the same marker: d-pad,
// A and B), or clicks (lift, then place).
enum class InputKind { Drag, Keys, Click, Pad };
// "drag", "keys", "click", "pad"; none for another word.
std::optional<InputKind> inputKindNamed(const std::string& name);

// What waits for the player's answer.
enum class Awaited { None, CardChoice, Question, Talk, Mask };

class SimSession {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr int kFramesPerSecond = 60;

    virtual ~SimSession() = default;

    // How drags, choices and answers are made from now on.
    void setInputKind(InputKind kind) { inputKind_ = kind; }
    InputKind inputKind() const { return inputKind_; }
    // Keys and the pad both move the focus marker.
    bool playsByFocus() const { return inputKind_ == InputKind::Keys || inputKind_ == InputKind::Pad; }

    virtual void stepFrame() = 0;
    virtual long long frames() const = 0;
    double simSeconds() const { return static_cast<double>(frames()) / kFramesPerSecond; }

    virtual TableState tableState() = 0;
    // The same into an earlier picture, which a session may fill in place.
    virtual void readTableState(TableState& into) { into = tableState(); }
    virtual SettleFacts settleFacts() = 0;
    virtual Awaited awaited() = 0;
    // Buttons of the open pop-up that may be pressed (card choice: 1 takes
    // none, 2..4 take the offers).
    virtual std::vector<int> popupButtons() = 0;

    virtual std::vector<DragOption> legalDrags() = 0;
    // What the game previews for the drag, read while hovering the target.
    virtual std::optional<DragPreview> preview(const DragOption& drag) = 0;
    virtual std::optional<CardRecordInfo> cardRecord(int id) = 0;

    // The player's hands. Each runs the frames its pointer events need and
    // no more; the caller settles afterwards.
    virtual StepOutcome drag(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto) = 0;
    virtual StepOutcome choose(int button) = 0;
    virtual StepOutcome click(ScenarioStep::ClickTarget target) = 0;

    // Windows outside the battle (the start screen and those over it).
    // Presses button `id` of the open window through the pointer (0: its
    // close button).
    virtual StepOutcome clickWindow(QuillFrameWork::EnumUIType window, int id) {
        (void)window;
        (void)id;
        return StepOutcome::failure("this session has no windows");
    }
    // Presses and releases a key (name: as the script wrote it, for errors).
    virtual StepOutcome tapKey(QuillHost::KeyCode key, const std::string& name) {
        (void)key;
        return StepOutcome::failure("this session has no keyboard for \"" + name + "\"");
    }
    // The window is open and takes input (FightUI: a battle has started).
    virtual bool windowReady(QuillFrameWork::EnumUIType window) {
        (void)window;
        return false;
    }

private:
    InputKind inputKind_ = InputKind::Drag;
};

} // namespace QuillTools
