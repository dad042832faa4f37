#pragma once
// What the publisher supplies for the login: the game's client id (18
// characters), the addresses of the user agreement and the privacy policy,
// and how long the game waits for an answer of the account service before
// it shows the failure window. Read from resources/Data/LoginSettings.json.
#include <string>

namespace QuillFrameWork {

struct LoginSettings {
    static constexpr const char* Path = "Data/LoginSettings";
    static constexpr float DefaultAnswerTimeoutSeconds = 10.f;

    std::string clientId;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    float answerTimeoutSeconds = DefaultAnswerTimeoutSeconds;

    // The file's settings; what it lacks stays empty (the timeout its
    // default), and a file that cannot be read is logged.
    static LoginSettings read();
};

} // namespace QuillFrameWork
