/*
 * Makes the one account manager on demand and supplies the answers for a platform that overrides
 * nothing. Instance() puts a ChannelManagerImpl on a persistent object and hands it out as the
 * base type, so callers reach the real work through the virtual methods. Once onDestroy() has run
 * for the live manager, Instance() gives null until forget() clears the flag.
 */
#include "platform/ChannelManager.h"

#include "core/Debuger.h"
#include "host/Host.h"
#include "host/Scene.h"
#include "host/SceneObject.h"
#include "platform/ChannelManagerImpl.h"
#include "platform/NimbusAccount.h"

namespace QuillFrameWork {

std::string ChannelManager::versionName;
std::string ChannelManager::logText;
std::string ChannelManager::userId;
std::string ChannelManager::userTokenKid;
ChannelSkdInitState ChannelManager::initState = ChannelSkdInitState::None;
ChannelSkdLoginState ChannelManager::loginState = ChannelSkdLoginState::None;
ChannelManager* ChannelManager::m_instance = nullptr;
bool ChannelManager::m_destroyed = false;

ChannelManager* ChannelManager::Instance() {
    // A destroyed manager leaves m_instance null and m_destroyed true, so this returns null
    // instead of building a second manager late in the session.
    if (m_instance || m_destroyed) return m_instance;
    QuillHost::Host* host = QuillHost::Host::current();
    if (!host) return nullptr;
    QuillHost::SceneObject* object = host->createObject(ChannelManagerImpl::ObjectName);
    object->dontDestroyOnLoad();
    m_instance = object->addComponent<ChannelManagerImpl>();
    // Only the two states start over here; the version, log and user texts keep their values until
    // forget() clears them.
    initState = ChannelSkdInitState::None;
    loginState = ChannelSkdLoginState::None;
    return m_instance;
}

void ChannelManager::forget() {
    // The old manager's object goes with its host; it no longer counts.
    m_instance = nullptr;
    // Without this a manager destroyed earlier would keep Instance() at null for good.
    m_destroyed = false;
    versionName.clear();
    logText.clear();
    userId.clear();
    userTokenKid.clear();
    initState = ChannelSkdInitState::None;
    loginState = ChannelSkdLoginState::None;
}

void ChannelManager::onDestroy() {
    // A manager dropped by forget() can be destroyed after a newer one was made; its end must
    // neither clear the newer pointer nor set the flag.
    if (m_instance != this) return;
    m_instance = nullptr;
    m_destroyed = true;
}

void ChannelManager::NotSupported(const std::string& feature) {
    if (feature.empty()) Debuger::LogWarning("GameSDK: not supported on this platform");
    else Debuger::LogWarning("GameSDK: " + feature + " feature is not supported on this platform");
}

void ChannelManager::AcceptAgreement() { NimbusAccount::Instance().AgreeProtocol(); }

// What a platform without an account service answers.
std::optional<std::vector<std::string>> ChannelManager::GetSupportedThirdType() {
    NotSupported("GetSupportedThirdType");
    return std::nullopt;
}
void ChannelManager::InitAccountSDK() { NotSupported("InitAccountSDK"); }
void ChannelManager::InitAccountSDKSuccess() { NotSupported("InitAccountSDKSuccess"); }
void ChannelManager::InitAccountSDKFail() { NotSupported("InitAccountSDKFail"); }
// The override in ChannelManagerImpl returns false as well, so the result does not tell a started
// login from an unsupported one; loginState does.
bool ChannelManager::Login(int) {
    NotSupported("Login");
    return false;
}
void ChannelManager::OnLoginSuccessful(const std::string&) { NotSupported("OnLoginSuccessful"); }
void ChannelManager::OnLoginFail(const std::string&) { NotSupported("OnLoginFail"); }
int ChannelManager::getAgeRange() { return 0; }
bool ChannelManager::checkIsInitialized() { return false; }
bool ChannelManager::checkIsLoginIn() { return false; }
void ChannelManager::EnterGame() { NotSupported("EnterGame"); }
void ChannelManager::LeaveGame() { NotSupported("LeaveGame"); }

} // namespace QuillFrameWork
