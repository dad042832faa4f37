#pragma once
// The login platform's cloud service as far as the game uses it: the
// current user record (class "_User", its object id and session token) and
// logging it out. The record lives in memory only, so no session token is
// ever written into the game's files; the account service keeps its own.
#include <optional>
#include <string>

namespace QuillFrameWork {

class LumenCloud {
public:
    struct User {
        std::string className;
        std::string objectId;
        std::string sessionToken;
    };

    static LumenCloud& instance();

    const User* currentUser() const { return current_ ? &*current_ : nullptr; }
    // Makes the record the current user.
    void saveLocally(User user) { current_ = std::move(user); }
    void logOut() { current_.reset(); }

private:
    std::optional<User> current_;
};

} // namespace QuillFrameWork
