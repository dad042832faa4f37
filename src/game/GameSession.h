#pragma once
// The whole game without a window: tests and quill-sim play levels through it.
//
// A session registers the game's classes, points the game at its resource
// root and a data folder of its own, builds a host on the headless backend,
// loads the scene "Start" and runs the real start-up (saves, tables,
// language, login stand-in) until the flow reaches the start screen. The
// start screen is parked there: nothing is entered until enterLevel().
//
//     GameSession::Options options;
//     options.resources = "resources";          // "" keeps the current root
//     options.seed = 7;
//     GameSession session(options);             // throws GameSessionError
//     session.enterLevel(1);                    // the battle screen of level 1 runs
//     while (session.battleResult() == BattleResult::None) {
//         if (session.fightUI()->isTalkingLineShown()) session.clickTalkingGoOn();
//         session.step();
//     }
//
// The battle's objects are the real ones: fightUI() (the battle screen and
// flow), table() (TableSlots: cards by slot, locks, queues), openWindows().
// drag() moves a card onto another through the pointer, as a player does.
// Frames are options.frameSeconds long (1/60 s) and run as fast as the CPU
// allows; the same seed and the same calls give the same game.
//
// One session at a time: the game's singletons are process-wide, and a
// session starts them afresh and puts the resource root and data folder
// back when it ends.
#include "core/GameVocabulary.h"
#include "host/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuillHost {
class Host;
class NullBackend;
} // namespace QuillHost
class FightUI;
class GameStart;
class TableSlots;

// A session that cannot start: a bad resource folder, tables that do not
// load, a start-up that does not reach the start screen.
class GameSessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameSession {
public:
    struct Options {
        // Resource root with Data/ and Prefabs/; "" keeps the current one.
        std::string resources;
        // Saves and key-value store; "" makes a fresh temporary folder that
        // goes with the session.
        std::string dataDir;
        uint32_t seed = 1;
        // The text language; none keeps what the start-up chose.
        QuillFrameWork::LanguageType language = QuillFrameWork::LanguageType::CH;
        // Let the start screen stand-in enter the saved level by itself,
        // as the game does, instead of waiting for enterLevel.
        bool enterSavedLevel = false;
        float frameSeconds = 1.f / 60.f;
        // Runs after the game's singletons are fresh and before the start-up
        // (install GameStartServices here).
        std::function<void()> beforeStartUp;
        // False: the constructor returns after the first frame of the
        // start-up instead of waiting for the start screen.
        bool waitForStartScreen = true;
        // False: a battle's pooled views are made on first need instead of
        // before it opens (the runner, which keeps no frame smooth).
        bool viewsMadeAhead = true;
    };

    explicit GameSession(Options options);
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    QuillHost::Host& host() { return *host_; }
    QuillHost::NullBackend& backend() { return *backend_; }
    const Options& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }

    GameStart* gameStart() const;
    // The flow state (GameStartStatus), -1 without a controller.
    int flowState() const;

    // Leaves a running battle if need be and enters the level without the
    // one-second preparation; true once its battle screen has started (at
    // most maxFrames frames). fresh forgets a snapshot of the level first,
    // so the level is played from its first desk event.
    bool enterLevel(int level, bool fresh = true, int maxFrames = 600);
    // Back to the start screen; true once it is there.
    bool leaveBattle(int maxFrames = 600);
    void seed(uint32_t value);

    // Frames of options().frameSeconds; errors of the game are thrown as
    // GameSessionError.
    void step(int frames = 1);
    long long frames() const { return frames_; }
    double simSeconds() const { return static_cast<double>(frames_) * options_.frameSeconds; }

    // The running battle screen and its table, or none.
    FightUI* fightUI() const;
    TableSlots* table() const;
    // Of the running battle, else of the last one (None before any).
    BattleResult battleResult() const;
    int lastLevel() const { return lastLevel_; }
    // Battle screens closed so far (each after its level ran).
    int battlesClosed() const { return battlesClosed_; }
    // Kinds of the open windows, in kind order.
    std::vector<QuillFrameWork::EnumUIType> openWindows() const;
    bool isWindowOpen(QuillFrameWork::EnumUIType type) const;
    // Open and taking input (its buttons are set up).
    bool isWindowReady(QuillFrameWork::EnumUIType type) const;
    // How often the parked start screen was shown.
    int startScreenShown() const;

    // --- acting as the player -------------------------------------------------
    // Where the card of a slot is on the screen (its anchor without a card).
    QuillHost::Vector2 screenPointOf(QuillFrameWork::SlotName slot) const;
    // Presses on the card in `from`, moves over `frames` frames to the card
    // (or place) `onto`, releases there and runs two more frames. False when
    // there is no battle or no card in `from`.
    bool drag(QuillFrameWork::SlotName from, QuillFrameWork::SlotName onto, int frames = 10);
    // The black mask's click, once its text waits for one.
    bool clickBlackMask();
    // The dialogue's go-on button while a dialogue runs.
    bool clickTalkingGoOn();
    // Button `id` of the card-choice window once it is ready (1 takes none,
    // 2..4 a card).
    bool chooseCard(int id);
    // Button `id` (1..4) of the question box once it is ready.
    bool answerPopup(int id);

    // Nothing moves: the table lock is open, both queues are empty, the
    // dealer is ready and the room rows are in place.
    bool isTableQuiet() const;
    // A question box, card choice, dialogue line or black mask waits for the player.
    bool waitsForAnswer() const;
    // The game waits for the player: the battle has a result, something
    // waits for an answer, or the table is quiet in a dealing state with no
    // dialogue running (the player may act on the table).
    bool isSettled() const;

private:
    void prepareResources();
    void prepareDataFolder();
    void resetGame();
    void startUp();
    void record();
    void onBattleScreenClosed(FightUI* fight);
    void restoreGlobals();

    Options options_;
    std::unique_ptr<QuillHost::NullBackend> backend_;
    std::unique_ptr<QuillHost::Host> host_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::string previousRoot_;
    std::string previousDataDir_;
    long long frames_ = 0;
    BattleResult lastResult_ = BattleResult::None;
    int lastLevel_ = 0;
    int battlesClosed_ = 0;
};
