#pragma once
// One login attempt: the automatic login with the stored account first,
// then, when that fails, the service's own login. Creating it starts it.
// Its callbacks die with it, so an answer after it is gone does nothing.
#include "platform/NimbusUser.h"

#include <functional>
#include <memory>

namespace QuillFrameWork {

class LumenLoginObject {
public:
    std::function<void(const NimbusUser& user)> successAction;
    std::function<void()> failAction;

    LumenLoginObject(std::function<void(const NimbusUser&)> onSuccess, std::function<void()> onFail);
    LumenLoginObject(const LumenLoginObject&) = delete;
    LumenLoginObject& operator=(const LumenLoginObject&) = delete;

private:
    void automaticLogin();
    void normalLogin();
    void succeeded(const NimbusUser& user);

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace QuillFrameWork
