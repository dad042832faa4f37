/*
 * Registers the two login windows with the shared component registry. The keys come from enumName,
 * so lookups must use the same names.
 */
#include "platform/PlatformRegistration.h"

#include "core/GameVocabulary.h"
#include "host/ComponentRegistry.h"
#include "platform/LoginFailure_SDK.h"
#include "platform/LoginUI.h"

namespace QuillFrameWork {

void registerPlatformWindows() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<LoginUI>(std::string(enumName(EnumUIType::LoginUI)));
    registry.add<LoginFailure_SDK>(std::string(enumName(EnumUIType::LoginFailure_SDK)));
}

} // namespace QuillFrameWork
