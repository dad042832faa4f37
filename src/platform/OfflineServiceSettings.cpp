/*
 * Reads the test settings from the data folder into a fault and an agreement flag. Bad content
 * leads to a warning and default values, never to a failure; a missing file gives the defaults
 * without a warning.
 */
#include "platform/OfflineServiceSettings.h"

#include "core/Debuger.h"
#include "host/AtomicFile.h"
#include "host/DataFolder.h"
#include "platform/JsonFields.h"

namespace QuillFrameWork {

// Names must match exactly, case included. No value means an unknown name, which lets read tell a
// typing error from "none".
std::optional<OfflineServiceSettings::Fault> OfflineServiceSettings::faultNamed(std::string_view name) {
    if (name.empty() || name == "none") return Fault::None;
    if (name == "init") return Fault::Init;
    if (name == "login") return Fault::Login;
    if (name == "cancel") return Fault::Cancel;
    if (name == "silent") return Fault::Silent;
    return std::nullopt;
}

OfflineServiceSettings OfflineServiceSettings::read(QuillHost::DataFolder& folder) {
    OfflineServiceSettings settings;
    if (!folder.exists(FileName)) return settings;
    std::optional<std::string> text = QuillHost::AtomicFile::read(folder.filePath(FileName));
    // An unreadable file becomes a null value here and so ends in the same warning as content that
    // is not an object.
    nlohmann::json j = text ? JsonFields::parse(std::string(QuillHost::DataFolder::skipBom(*text))) : nlohmann::json();
    if (!j.is_object()) {
        Debuger::LogWarning(std::string(FileName) + " is not a JSON object; the offline account service runs without faults");
        return settings;
    }
    std::string name = JsonFields::text(j, "fault");
    if (std::optional<Fault> fault = faultNamed(name)) settings.fault = *fault;
    else Debuger::LogWarning(std::string(FileName) + ": no fault is called \"" + name + "\" (init, login, cancel, silent)");
    // Read even after an unknown fault name: {"fault": "Init", "agreed": true} warns, keeps
    // Fault::None and still sets agreed.
    settings.agreed = JsonFields::flag(j, "agreed");
    return settings;
}

} // namespace QuillFrameWork
