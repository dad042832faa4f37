// The bridge's promise: answers reach the game only in a dispatch on the
// main thread, never inside the call that asked, and never from a native
// side that was replaced.
#include "BridgeTestWorld.h"

using namespace QuillFrameWork;
using namespace QuillTest;

namespace {

// Answers every command at once, inside send().
class EagerSide : public NativeSide {
public:
    void registerService(const std::string&, const std::string&, const std::string&) override {}
    void send(const BridgeCommand& command, Answer answer) override {
        if (answer) answer({BridgeResult::SuccessCode, "", "answer to " + command.method});
    }
};

class EngineBridgeTest : public BridgeTestWorld {};

TEST_F(EngineBridgeTest, AnAnswerGivenInsideTheCallWaitsForTheNextDispatch) {
    EngineBridge::instance().setNativeSide(std::make_shared<EagerSide>());
    std::vector<std::string> got;
    BridgeCommand c{"S", "first", {}, true};
    EngineBridge::instance().call(c, [&](const BridgeResult& r) {
        got.push_back(r.content);
        // An answer that arrives while answers are handled waits a frame too.
        EngineBridge::instance().call({"S", "second", {}, true},
                                      [&](const BridgeResult& r2) { got.push_back(r2.content); });
    });
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(deliver(), 1);
    EXPECT_EQ(got, std::vector<std::string>{"answer to first"});
    EXPECT_EQ(deliver(), 1);
    EXPECT_EQ(got, (std::vector<std::string>{"answer to first", "answer to second"}));
}

TEST_F(EngineBridgeTest, AnswersOfAReplacedNativeSideAreDropped) {
    int answers = 0;
    EngineBridge::instance().call({"S", "m", {}, true}, [&](const BridgeResult&) { ++answers; });
    native->answer("m", {0, "", "x"});
    auto old = native;
    EngineBridge::instance().setNativeSide(std::make_shared<FakeNativeSide>());
    old->answer("m", {0, "", "late"});
    EXPECT_EQ(deliver(), 0);
    EXPECT_EQ(answers, 0);
}

TEST_F(EngineBridgeTest, WithoutANativeSideCommandsGoNowhere) {
    EngineBridge::instance().setNativeSide(nullptr);
    EngineBridge::instance().call({"S", "m", {}, true}, [](const BridgeResult&) { FAIL(); });
    EngineBridge::instance().callOneTime({"S", "n", {}, true});
    EXPECT_EQ(deliver(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no native service"));
}

TEST_F(EngineBridgeTest, SuccessNeedsTheSuccessCodeAndContent) {
    EXPECT_TRUE((BridgeResult{BridgeResult::SuccessCode, "", "{}"}.isSuccess()));
    EXPECT_FALSE((BridgeResult{BridgeResult::SuccessCode, "", ""}.isSuccess()));
    EXPECT_FALSE((BridgeResult{BridgeResult::SuccessCode + 1, "", "{}"}.isSuccess()));
}

} // namespace
