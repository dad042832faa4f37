// The service's records read forgivingly: a missing key, or one of the
// wrong kind, is empty; a user without an id is no user.
#include "core/Debuger.h"
#include "platform/LocalConfigInfo.h"
#include "platform/NimbusCallbackWrapper.h"
#include "platform/NimbusUser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace QuillFrameWork;
using nlohmann::json;

namespace {

// Checks how the service's JSON records are turned into structs and back, without a bridge or
// native side. The plain readers accept any JSON value and leave empty what they cannot use, so a
// caller has to test hasId() or the error code. The stricter readers, readUser() and the event
// wrapper's read(), report failure through their return value.
TEST(NimbusRecordsTest, AUserReadsEveryFieldFromUnderUser) {
    json j = {{"user",
               {{"userId", "u1"},
                {"avatar", "a"},
                {"loginType", "Guest"},
                {"name", "n"},
                {"nickName", "nn"},
                {"boundAccounts", {"phone", 7, "mail"}},
                {"token", {{"kid", "k"}, {"tokenType", "mac"}, {"macAlgorithm", "hmac-sha-256"}, {"macKey", "s"}}}}}};
    NimbusUser user = NimbusUser::read(j);
    EXPECT_EQ(user.userId, "u1");
    EXPECT_EQ(user.nickName, "nn");
    // The number 7 in the middle is dropped, and the two texts keep their order.
    EXPECT_EQ(user.boundAccounts, (std::vector<std::string>{"phone", "mail"}));
    EXPECT_EQ(user.token.kid, "k");
    EXPECT_EQ(user.token.macKey, "s");
    // What it writes reads back the same.
    EXPECT_EQ(NimbusUser::read(user.toJson()).toJson(), user.toJson());
}

TEST(NimbusRecordsTest, MissingOrWrongKeysReadAsEmpty) {
    // An object without the keys, two values that are not objects, and a user whose fields have
    // the wrong kind: 12 is not converted to the text "12".
    const json cases[] = {json::object(), json::array(), json(5),
                          json{{"user", {{"userId", 12}, {"token", "not an object"}, {"boundAccounts", "x"}}}}};
    for (const json& j : cases) {
        NimbusUser user = NimbusUser::read(j);
        EXPECT_FALSE(user.hasId()) << j;
        EXPECT_TRUE(user.boundAccounts.empty()) << j;
        EXPECT_TRUE(user.token.kid.empty()) << j;
        LocalConfigInfo info = LocalConfigInfo::read(j);
        EXPECT_TRUE(info.channel.empty());
        EXPECT_FALSE(info.lumenSdkConfig.enableLumenDB);
        // Code 0 stands for no error, so input without an "error" object reads as none.
        EXPECT_EQ(NimbusError::read(j).code, 0);
    }
}

TEST(NimbusRecordsTest, AUserWithoutAnIdIsNoUser) {
    LogCapture log;
    NimbusError error;
    // The error is filled in by the reader itself, as the input has a user but no error object;
    // the reason is logged too.
    EXPECT_FALSE(NimbusUser::readUser(json{{"user", {{"userId", ""}, {"name", "x"}}}}, &error));
    EXPECT_EQ(error.code, -1);
    EXPECT_EQ(error.error_msg, "user is null");
    EXPECT_TRUE(log.contains("用户解析是空: user is null"));
}

TEST(NimbusRecordsTest, AnEventKeepsItsRawTextAndTellsAMissingResult) {
    NimbusCallbackWrapper event;
    ASSERT_TRUE(NimbusCallbackWrapper::read(R"({"type":6,"errorMsg":"m"})", event));
    EXPECT_EQ(event.type, 6);
    EXPECT_FALSE(event.hasResult);
    EXPECT_EQ(event.errorMsg, "m");
    // Despite its name, resultJson holds the text of the whole event, not of its "result".
    EXPECT_EQ(event.resultJson, R"({"type":6,"errorMsg":"m"})");
    EXPECT_FALSE(NimbusCallbackWrapper::read("not json", event));
    // Valid JSON is not enough: an event has to be an object.
    EXPECT_FALSE(NimbusCallbackWrapper::read("[1]", event));
}

TEST(NimbusRecordsTest, TheConfigurationReadsItsFiveKeys) {
    json j = {{"channel", "desktop"},
              {"lumenSdkConfig",
               {{"clientId", "c"}, {"clientToken", "t"}, {"enableLumenDB", true}, {"lumenDBChannel", "d"}, {"serverUrl", "https://s"}}}};
    LocalConfigInfo info = LocalConfigInfo::read(j);
    EXPECT_EQ(info.channel, "desktop");
    EXPECT_EQ(info.lumenSdkConfig.clientToken, "t");
    EXPECT_TRUE(info.lumenSdkConfig.enableLumenDB);
    EXPECT_EQ(info.lumenSdkConfig.serverUrl, "https://s");
    // Equality with the input shows that toJson() writes each key back under the same name and
    // nesting, and adds none.
    EXPECT_EQ(info.toJson(), j);
}

} // namespace
