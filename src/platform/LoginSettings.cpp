/*
 * Loads the login settings over a set of defaults, so callers get a usable record even when the
 * file is missing or malformed.
 */
#include "platform/LoginSettings.h"

#include "core/Debuger.h"
#include "host/Resources.h"
#include "platform/JsonFields.h"

namespace QuillFrameWork {

LoginSettings LoginSettings::read() {
    LoginSettings settings;
    std::optional<std::string> text = QuillHost::Resources::instance().loadText(Path, {".json"});
    if (!text) {
        Debuger::LogWarning(std::string(Path) + ".json is missing; the login has no client id or policy addresses");
        return settings;
    }
    nlohmann::json j = JsonFields::parse(*text);
    // Text that is not JSON parses to a discarded value, so it ends here just as an array would.
    if (!j.is_object()) {
        Debuger::LogError(std::string(Path) + ".json: expected an object of login settings");
        return settings;
    }
    settings.clientId = JsonFields::text(j, "clientId");
    settings.userAgreementUrl = JsonFields::text(j, "userAgreementUrl");
    settings.privacyPolicyUrl = JsonFields::text(j, "privacyPolicyUrl");
    // Zero, a negative number or a text such as "5" keeps the default of 10 s. The member is read
    // directly because integer() would turn 2.5 into 0.
    if (const nlohmann::json* t = JsonFields::member(j, "answerTimeoutSeconds"); t && t->is_number() && t->get<double>() > 0)
        settings.answerTimeoutSeconds = t->get<float>();
    return settings;
}

} // namespace QuillFrameWork
