// The game flow controller on the real game: its start-up order, the saves
// and the language of a first start, the login states, the timed states and
// the restart after a language change.
#include "support/FightTestWorld.h"

#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "game/GameStartServices.h"
#include "game/InstantAccountService.h"
#include "presentation/QuietScreenEffects.h"
#include "host/AppServices.h"
#include "host/DataFolder.h"
#include "ui/UIManager.h"

#include <deque>
#include <fstream>
#include <sstream>

namespace FlowTest {
namespace {

using QuillFrameWork::GameStartServices;
using QuillFrameWork::LanguageType;
using QuillFrameWork::LogCapture;
using S = GameStartStatus;

// The screen-effect manager as the start-up sees it: what had happened by
// the time it started.
class ProbeEffects : public QuillFrameWork::QuietScreenEffects {
public:
    // Runs the base start first, then records what already exists at that moment. The start-up
    // test reads the two flags afterwards to prove the order of steps.
    void start() override {
        QuietScreenEffects::start();
        configExistedAtStart = QuillHost::DataFolder::instance().exists("Config");
        canvasSetAtStart = QuillFrameWork::UIManager::Instance().UICanvasTr.get() != nullptr;
    }
    // Both flags begin as true, the value the test rejects, so a start() that was not called
    // cannot pass for the right order.
    bool configExistedAtStart = true;
    bool canvasSetAtStart = true;
};

// An account service that answers as scripted: each start of the service or
// of a login takes the next answer (the last one repeats).
class ScriptedAccount : public QuillFrameWork::IAccountService {
public:
    std::deque<ChannelSkdInitState> initAnswers{ChannelSkdInitState::Success};
    std::deque<ChannelSkdLoginState> loginAnswers{ChannelSkdLoginState::Success};
    int initCalls = 0;
    int loginCalls = 0;
    int leaveCalls = 0;
    int enterCalls = 0;

    // The scripted answer is in place as soon as the call returns, so the flow can read it from
    // initState() without waiting for a callback.
    void InitAccountSDK() override {
        ++initCalls;
        init_ = take(initAnswers);
    }
    void Login(int) override {
        ++loginCalls;
        login_ = take(loginAnswers);
    }
    // Follows the latest login answer. Before the first Login the state is None, which counts as
    // not logged in.
    bool checkIsLoginIn() const override { return login_ == ChannelSkdLoginState::Success; }
    void EnterGame() override { ++enterCalls; }
    void LeaveGame() override { ++leaveCalls; }
    ChannelSkdInitState initState() const override { return init_; }
    ChannelSkdLoginState loginState() const override { return login_; }

private:
    // Removes the answer it returns unless it is the last one left: {Fail, Success} gives Fail,
    // then Success for each later call. The deque must hold at least one answer, as front() on an
    // empty one is undefined.
    template <class T>
    static T take(std::deque<T>& answers) {
        T next = answers.front();
        if (answers.size() > 1) answers.pop_front();
        return next;
    }
    ChannelSkdInitState init_ = ChannelSkdInitState::None;
    ChannelSkdLoginState login_ = ChannelSkdLoginState::None;
};

class GameStartTest : public FightTestWorld {
protected:
    // The base class ends its session first, then the process-wide app services are reset so that
    // a locale or focus set by one test does not carry over into the next.
    void TearDown() override {
        FightTestWorld::TearDown();
        QuillHost::AppServices::instance().reset();
    }
    // The install callback runs before start-up, which is the moment to swap in a service that the
    // start itself will use; null keeps the default ones. Pass false for waitForStartScreen when
    // the scripted login keeps the game from getting there, and a longer frame when a test counts
    // updates against a duration.
    GameSession& startWith(std::function<void()> install, LanguageType language = LanguageType::EN,
                           bool waitForStartScreen = true, float frame = 1.f / 60.f) {
        GameSession::Options options = optionsFor(language);
        options.beforeStartUp = std::move(install);
        options.waitForStartScreen = waitForStartScreen;
        options.frameSeconds = frame;
        return start(std::move(options));
    }
    GameStart& flow() { return *session().gameStart(); }
    int runUntilState(int wanted, int maxFrames = 600) {
        return runUntil([&] { return flow().baseState() == wanted; }, maxFrames);
    }
    // Reads the bytes as they are on disk. A file that cannot be opened gives an empty string, so
    // a search in the result then fails.
    std::string file(const std::string& name) {
        std::ifstream in(root_ / "data" / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The cast to a reference throws std::bad_cast if some other kind of effects is installed, so
    // use it only with the quiet ones.
    static QuillFrameWork::QuietScreenEffects& effects() {
        return dynamic_cast<QuillFrameWork::QuietScreenEffects&>(GameStartServices::screenEffects());
    }
};

TEST_F(GameStartTest, StartUpLoadsInOrderAndLogsInOnTheWayToTheStartScreen) {
    ProbeEffects* probe = nullptr;
    LogCapture log;
    startWith([&] {
        auto made = std::make_unique<ProbeEffects>();
        // The raw pointer is taken before the move, because ownership passes to the services and
        // the test still needs to read the flags.
        probe = made.get();
        GameStartServices::setScreenEffects(std::move(made));
    });
    EXPECT_EQ(flow().baseState(), S::Education);
    EXPECT_EQ(GameStart::Instance, &flow());
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->running);
    EXPECT_FALSE(probe->configExistedAtStart) << "the effects start before the saves are checked";
    EXPECT_FALSE(probe->canvasSetAtStart) << "and before the window manager gets the canvas";
    EXPECT_EQ(QuillFrameWork::UIManager::Instance().UICanvasTr.get(), flow().UICanvas);
    EXPECT_NE(flow().UICanvas, nullptr);
    for (const char* save : {"AutoSave", "Save1", "Save2", "Save3", "BookSave", "Config"})
        EXPECT_TRUE(QuillHost::DataFolder::instance().exists(save)) << save;
    EXPECT_EQ(QuillHost::AppServices::instance().targetFrameRate(), 60);
    EXPECT_FALSE(QuillHost::AppServices::instance().multiTouchEnabled());
    // Keeping just the lines that begin with "run" leaves the login states in the order they ran.
    // Comparing the whole list also catches a state that ran twice or an extra one.
    std::vector<std::string> steps;
    for (auto& line : log.lines())
        if (line.text.rfind("run", 0) == 0) steps.push_back(line.text);
    EXPECT_EQ(steps, (std::vector<std::string>{"runPrepareSdk", "runSDKLogin", "runSDKLoginSuccess"}));
    EXPECT_EQ(session().startScreenShown(), 1);
}

TEST_F(GameStartTest, ASaveDeletedBetweenRunsIsWrittenAgainFromTheDefaults) {
    startWith(nullptr);
    // Level 4 differs from the default of 1, so reading 1 after the second start proves that the
    // old save was not used.
    QuillFrameWork::MainData::Instance().configData.save_level = 4;
    QuillFrameWork::MainData::Instance().SaveMainDataIntoSaver();
    stop();
    std::filesystem::remove(root_ / "data" / "Config");
    // The backup goes as well, so that the saved level 4 cannot come back from it.
    std::filesystem::remove(root_ / "data" / "Config.bak");

    startWith(nullptr);
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "Config"));
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, 1);
}

TEST_F(GameStartTest, ASaveThatIsNotJsonIsSetAsideAndTheDefaultsAreUsed) {
    startWith(nullptr);
    stop();
    std::filesystem::remove(root_ / "data" / "Config.bak");
    // Written after stop(), so the ended game cannot write over it. The temporary stream closes at
    // the end of this statement, which puts the text on disk before the next start reads it.
    std::ofstream(root_ / "data" / "Config", std::ios::trunc) << "not json at all";
    LogCapture log;
    startWith(nullptr);
    EXPECT_EQ(flow().baseState(), S::Education);
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, 1);
    // Any entry whose name begins with "Config.bad-" counts; the rest of the name is left open.
    bool setAside = false;
    for (auto& entry : std::filesystem::directory_iterator(root_ / "data"))
        setAside = setAside || entry.path().filename().string().rfind("Config.bad-", 0) == 0;
    EXPECT_TRUE(setAside) << "nothing is lost";
    EXPECT_NE(file("Config").find("save_level"), std::string::npos);
}

TEST_F(GameStartTest, AFirstStartChoosesTheLanguageFromTheSystemOnceAndSavesIt) {
    struct Case {
        const char* locale;
        LanguageType chosen;
    };
    for (Case c : {Case{"zh_TW.UTF-8", LanguageType::CH}, Case{"zh_CN", LanguageType::CH},
                   Case{"fr_FR.UTF-8", LanguageType::EN}, Case{"en_US", LanguageType::EN}}) {
        SCOPED_TRACE(c.locale);
        // Each pass needs an empty data folder, because a Config left by the previous pass already
        // holds a language and the system would not be asked again.
        std::filesystem::remove_all(root_ / "data");
        std::filesystem::create_directory(root_ / "data");
        QuillHost::AppServices::instance().setSystemLocale(c.locale);
        // With none as the language no choice is forced, which leaves it to the locale set just
        // before.
        startWith(nullptr, LanguageType::none);
        EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.language, c.chosen);
        std::string saved = file("Config");
        // The search text has no space after the colon, so it depends on the save being written as
        // compact JSON with the language as a number.
        EXPECT_NE(saved.find("\"language\":" + std::to_string(static_cast<int>(c.chosen))), std::string::npos)
            << saved;
        stop();
    }
    // Asked once: another system language later changes nothing.
    QuillHost::AppServices::instance().setSystemLocale("zh_CN");
    // The folder of the last pass is kept this time. Its en_US case saved English, so the zh_CN
    // locale would show up as CH if the system were asked once more.
    startWith(nullptr, LanguageType::none);
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.language, LanguageType::EN);
}

TEST_F(GameStartTest, EnteringABattleIsIgnoredWhilePreparingOrInOne) {
    startWith(nullptr);
    flow().tryEnterBattle(1, false);
    EXPECT_EQ(flow().baseState(), S::PrepareBattle);
    // Both forms of the request are tried, the ordinary one and the one that skips the
    // preparation. Neither may replace level 1, which is already on its way.
    flow().tryEnterBattle(2, false);
    flow().tryEnterBattle(2, true);
    EXPECT_EQ(flow().currentLevel, 1);
    EXPECT_EQ(flow().baseState(), S::PrepareBattle);
    ASSERT_GE(runUntilState(S::Battle), 0);
    flow().tryEnterBattle(2, true);
    EXPECT_EQ(flow().currentLevel, 1);
    EXPECT_EQ(flow().baseState(), S::Battle);
}

TEST_F(GameStartTest, PreparingTakesOneSecondWithItsEffectAndSkippingItTakesNone) {
    // Frames of 0.1 s make the preparation countable: nine updates reach 0.9 s and must still be
    // preparing, and the tenth completes the second.
    startWith(nullptr, LanguageType::EN, true, 0.1f);
    flow().tryEnterBattle(1, false);
    EXPECT_EQ(effects().startedRows, std::vector<int>{1});
    for (int i = 1; i <= 9; ++i) {
        session().step();
        ASSERT_EQ(flow().baseState(), S::PrepareBattle) << "update " << i;
    }
    session().step();
    EXPECT_EQ(flow().baseState(), S::Battle) << "the tenth update of 0.1 s reaches one second";

    // The transform lasts 1/15 s, about 0.067 s, so a single 0.1 s update is enough to end it.
    flow().tryTransformGameStates(false);
    EXPECT_EQ(flow().baseState(), S::Transform);
    session().step();
    EXPECT_EQ(flow().baseState(), S::Education) << "0.1 s is more than 1/15 s";

    // The row started by the first preparation is cleared, so an empty list at the end shows that
    // the skipping entry started no effect.
    effects().startedRows.clear();
    flow().tryEnterBattle(1, true);
    EXPECT_EQ(flow().baseState(), S::Battle);
    EXPECT_TRUE(effects().startedRows.empty());
}

TEST_F(GameStartTest, ARestartGoesThroughTransformStraightBackIntoTheSameLevel) {
    startWith(nullptr);
    flow().tryEnterBattle(2, true);
    // Waits for both the battle screen and its table, so the restart is asked for in a battle that
    // is really set up.
    ASSERT_GE(runUntil([&] { return session().fightUI() && session().table(); }, 60), 0);
    // True asks for a restart: after Transform the flow returns to Battle with level 2 still
    // current. The start screen count therefore stays at the 1 from start-up, and isRestart is
    // cleared again by the time the battle is back.
    flow().tryTransformGameStates(true);
    EXPECT_EQ(flow().baseState(), S::Transform);
    ASSERT_GE(runUntilState(S::Battle), 0);
    EXPECT_EQ(flow().currentLevel, 2);
    EXPECT_FALSE(flow().isRestart);
    EXPECT_EQ(session().startScreenShown(), 1) << "not back on the start screen";
}

TEST_F(GameStartTest, AFailedInitialisationAndAFailedLoginAreRetriedWhenThePlayerConfirms) {
    ScriptedAccount* account = nullptr;
    startWith(
        [&] {
            auto made = std::make_unique<ScriptedAccount>();
            // The first answer of each list fails and the second succeeds, so the flow stops once
            // at the initialisation and once at the login. That is why start-up is told not to
            // wait for the start screen.
            made->initAnswers = {ChannelSkdInitState::Fail, ChannelSkdInitState::Success};
            made->loginAnswers = {ChannelSkdLoginState::Fail, ChannelSkdLoginState::Success};
            account = made.get();
            GameStartServices::setAccount(std::move(made));
        },
        LanguageType::EN, false);
    session().step(3);
    EXPECT_EQ(flow().baseState(), S::SDKInitFail);
    session().step(30);
    EXPECT_EQ(flow().baseState(), S::SDKInitFail) << "waits for the player";
    // The first call leaves the failed state and asks the service again; the second finds nothing
    // left to retry. With the call made at start-up that gives 2, where a repeated retry would
    // give 3.
    flow().retryInitSdk();
    flow().retryInitSdk();
    EXPECT_EQ(account->initCalls, 2) << "asking for the current state again does nothing";
    session().step(3);
    EXPECT_EQ(flow().baseState(), S::SDKLoginFail);
    flow().tryEnterGame();
    EXPECT_EQ(flow().baseState(), S::SDKLoginFail) << "only the login success takes that button";
    // Takes the second login answer, Success, and from there the flow reaches the start screen
    // without further input.
    flow().reLogin();
    ASSERT_GE(runUntilState(S::Education), 0);
    EXPECT_EQ(account->loginCalls, 2);
}

TEST_F(GameStartTest, FocusChangesReachTheServiceOnlyOnceTheGameIsPastItsFirstStates) {
    ScriptedAccount* account = nullptr;
    auto install = [&] {
        auto made = std::make_unique<ScriptedAccount>();
        account = made.get();
        GameStartServices::setAccount(std::move(made));
    };
    startWith(install);
    // A second controller that was never started, called directly. It shares the installed account
    // service, so a forwarded focus loss would show up in leaveCalls.
    GameStart beforeStart; // state None
    beforeStart.OnApplicationFocusAction(false);
    EXPECT_EQ(account->leaveCalls, 0);
    auto& app = QuillHost::AppServices::instance();
    // This goes through the app services to the running game. Losing focus becomes LeaveGame and
    // regaining it becomes EnterGame, once each.
    app.setFocus(false);
    EXPECT_EQ(account->leaveCalls, 1);
    app.setFocus(true);
    EXPECT_EQ(account->enterCalls, 1);
}

TEST_F(GameStartTest, ALanguageChangeRestartsTheGameWithTheTablesKeptAndTheLoginPassedThrough) {
    startWith(nullptr, LanguageType::CH);
    auto* account = dynamic_cast<QuillFrameWork::InstantAccountService*>(&GameStartServices::account());
    ASSERT_NE(account, nullptr);
    // Only the address is kept: if the restart had built the data anew, the comparison below would
    // normally see a different object.
    const QuillFrameWork::MainData* data = &QuillFrameWork::MainData::Instance();
    EXPECT_EQ(QuillFrameWork::TextLib::Instance().GetString(303), "再来");
    // Start-up has already logged in, so the count is read here and must be unchanged after the
    // restart.
    int loginsBefore = account->loginCalls;
    GameStart::changeLanguage(LanguageType::EN);
    // The first showing belongs to start-up, so a count of 2 marks the end of the restart.
    ASSERT_GE(runUntil([&] { return session().startScreenShown() == 2; }, 120), 0);
    EXPECT_EQ(flow().baseState(), S::Education);
    EXPECT_EQ(&QuillFrameWork::MainData::Instance(), data) << "the tables are not read again";
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.language, LanguageType::EN);
    EXPECT_EQ(QuillFrameWork::TextLib::Instance().GetString(303), "Try Again");
    EXPECT_EQ(account->loginCalls, loginsBefore) << "still logged in";
}

} // namespace
} // namespace FlowTest
