/*
 * Runs one login attempt in two steps: the constructor asks for the Default login, and its failure
 * leads to the service's own login. Either success ends in successAction; failAction runs only
 * after the second failure.
 */
#include "platform/LumenLoginObject.h"

#include "core/Debuger.h"
#include "platform/NimbusAccount.h"

namespace QuillFrameWork {

LumenLoginObject::LumenLoginObject(std::function<void(const NimbusUser&)> onSuccess, std::function<void()> onFail)
    : successAction(std::move(onSuccess)), failAction(std::move(onFail)) {
    automaticLogin();
}

void LumenLoginObject::succeeded(const NimbusUser& user) {
    if (successAction) successAction(user);
}

void LumenLoginObject::automaticLogin() {
    // The callbacks hold life_ weakly: once this object is destroyed, lock() gives null and they
    // return before touching it.
    std::weak_ptr<int> alive = life_;
    NimbusAccount::Instance().LoginByType(
        LoginType::Default,
        [this, alive](const NimbusUser& user) {
            if (alive.lock()) succeeded(user);
        },
        [this, alive](int, const std::string&) {
            if (!alive.lock()) return;
            Debuger::Log("自动登陆失败");
            normalLogin();
        });
}

void LumenLoginObject::normalLogin() {
    std::weak_ptr<int> alive = life_;
    NimbusAccount::Instance().Login(
        [this, alive](const NimbusUser& user) {
            if (alive.lock()) succeeded(user);
        },
        [this, alive](int, const std::string&) {
            if (!alive.lock()) return;
            Debuger::Log("normal登陆失败");
            // The copy keeps the function alive should it destroy this object while running.
            if (std::function<void()> fail = failAction) fail();
        });
}

} // namespace QuillFrameWork
