#pragma once
// The runner's session on the real game: a headless host running the game
// from its start-up into the level's battle screen. It reads the picture
// straight from the battle screen, its table and the open windows, and
// plays only through the pointer of the headless backend: a drag presses
// on the card's view where the hit test reaches it, moves past the drag
// threshold and releases over the target's view; a preview is such a drag
// that hovers the target, reads the predicted numbers and lets go over an
// empty spot; buttons are clicked where they can be hit.
#include "host/KeyCode.h"
#include "tools/PointerHand.h"
#include "tools/SimDevices.h"
#include "tools/SimSession.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>

namespace QuillHost {
class Host;
class NullBackend;
class SceneObject;
} // namespace QuillHost
namespace QuillFrameWork {
class BaseUI;
}
class CardObject;
class FightUI;
class TableSlots;

namespace QuillTools {

class GameSimSession : public SimSession {
public:
    // step runs one frame of 1/60 s of the game on host; keepAlive owns
    // whatever the game needs (host, backend, entry) for the session's life;
    // lastResult tells the outcome of the last battle once its screen is
    // gone (the flow may close it in the frame the result is set).
    GameSimSession(QuillHost::Host& host, QuillHost::NullBackend& backend, std::function<void()> step,
                   std::shared_ptr<void> keepAlive, std::function<BattleResult()> lastResult = nullptr);
    // The same on any host whose devices the session presses (the desktop
    // game playing itself under an input script).
    GameSimSession(QuillHost::Host& host, SimDevices& devices, std::function<void()> step,
                   std::function<BattleResult()> lastResult = nullptr);
    ~GameSimSession() override;

    // Previews without the pointer: the held card is tried on the target
    // through the battle's focus, all within one frame, so that a session
    // that plays by keys, pad or clicks never touches the mouse to think.
    void setPreviewsWithoutPointer(bool on) { previewsWithoutPointer_ = on; }

    void stepFrame() override;
    long long frames() const override { return frames_; }
    // Benchmarks: what each frame of the game costs, in microseconds of
    // wall time and of this thread's processor time (which a busy machine's
    // other processes do not inflate); in battle only when battleOnly.
    struct FrameTimes {
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    // Null stops it.
    void recordFrameTimes(FrameTimes* times, bool battleOnly) {
        frameTimes_ = times;
        timeBattleOnly_ = battleOnly;
    }

    TableState tableState() override;
    void readTableState(TableState& into) override;
    SettleFacts settleFacts() override;
    Awaited awaited() override;
    std::vector<int> popupButtons() override;
    std::vector<DragOption> legalDrags() override;
    std::optional<DragPreview> preview(const DragOption& drag) override;
    std::optional<CardRecordInfo> cardRecord(int id) override;

    StepOutcome drag(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto) override;
    StepOutcome choose(int button) override;
    StepOutcome click(ScenarioStep::ClickTarget target) override;
    StepOutcome clickWindow(QuillFrameWork::EnumUIType window, int id) override;
    bool windowReady(QuillFrameWork::EnumUIType window) override;
    StepOutcome tapKey(QuillHost::KeyCode key, const std::string& name) override;

private:
    FightUI* fight() const;
    TableSlots* table() const;
    CardObject* cardIn(QuillFrameWork::SlotName slot) const;
    QuillHost::SceneObject* viewOf(const CardObject* card) const;
    // The open window above the battle screen that takes the player's input
    // (card choice, question box, ...), or none.
    QuillFrameWork::BaseUI* openPopup() const;
    // Pairs the game allows now; with reachable, only those whose views the
    // pointer reaches; firstOnly stops at the first pair.
    std::vector<DragOption> allowedDrags(bool reachable, bool firstOnly) const;
    bool queued(const CardObject* source, const CardObject* target) const;
    // Hovers the target during a drag; true when the game took it as the target.
    bool hoverOnto(CardObject* target, int tries);
    // Why the pointer does not reach the card in the slot, in words.
    std::string unreachable(QuillFrameWork::SlotName slot, const QuillHost::SceneObject& view) const;
    std::string unreachable(const std::string& what, const QuillHost::SceneObject& view) const;
    // The hand's reach, remembered for the rest of the frame (the settle
    // check asks every frame, and the hit test is the costly part).
    std::optional<QuillHost::Vector2> reach(const QuillHost::SceneObject& object) const;
    StepOutcome clickObject(QuillHost::SceneObject* object, const std::string& what);

    // Keys and clicks (GameSimKeys.cpp).
    StepOutcome dragByPointer(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto);
    StepOutcome dragByKeys(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto);
    StepOutcome dragByClicks(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto);
    // The drag's last word: the game queued the action (or runs it).
    StepOutcome dropTaken(CardObject* source, const CardObject* target, QuillFrameWork::SlotName from,
                          QuillFrameWork::SlotName onto);
    // Down one frame, up the next; on the pad's button in its place when
    // playing by pad. A first press on the other device only switches the
    // game's input mode, so then it is pressed twice.
    void pressKey(QuillHost::KeyCode key);
    void pressOnce(QuillHost::KeyCode key, bool onPad);
    std::optional<DragPreview> previewWithoutPointer(CardObject* source, CardObject* target);
    // Frames until the window takes keys (its grace time after it got focus).
    bool waitForKeys(QuillFrameWork::BaseUI& window);
    // Arrow keys until the battle's focus is on the card.
    bool steerTo(CardObject* card);
    // Arrow keys onto the window's button, then Return.
    StepOutcome pressByKeys(QuillFrameWork::BaseUI& window, int id, const std::string& what);

    QuillHost::Host& host_;
    std::unique_ptr<SimDevices> ownDevices_;
    SimDevices& devices_;
    std::function<void()> step_;
    std::function<BattleResult()> lastResultOf_;
    std::shared_ptr<void> keepAlive_;
    PointerHand hand_;
    long long frames_ = 0;
    FrameTimes* frameTimes_ = nullptr;
    bool timeBattleOnly_ = false;
    bool previewsWithoutPointer_ = false;
    BattleResult lastResult_ = BattleResult::None;
    mutable std::map<const QuillHost::SceneObject*, std::optional<QuillHost::Vector2>> reachThisFrame_;
};

} // namespace QuillTools
