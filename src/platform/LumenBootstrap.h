#pragma once
// The login platform's start: the client, its server and the analytics
// channel, given once the account service has initialised. Kept for the
// rest of the run; the client token is never logged.
#include <string>

namespace QuillFrameWork {

class LumenBootstrap {
public:
    struct Options {
        std::string clientId;
        std::string clientToken;
        std::string serverUrl;
        std::string region = "China";
        bool analytics = false;
        std::string analyticsChannel;
        std::string version;
    };

    static LumenBootstrap& instance();
    void start(Options options);
    bool started() const { return started_; }
    const Options& options() const { return options_; }
    void reset() { *this = LumenBootstrap(); }

private:
    Options options_;
    bool started_ = false;
};

} // namespace QuillFrameWork
