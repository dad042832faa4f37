/*
 * Loads the JSON resources under a folder through the game's own readers and turns each failure
 * into a problem with a file, line and column. run collects and sorts the paths, points the shared
 * resource lookup at the folder and passes each file to checkFile, which picks a reader by path or
 * content. Controllers and templates that load are then walked for the clips, sprites, sounds and
 * videos they name. The current file's path, resource name and text are kept in members, since
 * problemAt and loadError place their messages by them. The previous resource root and log level
 * are put back at the end.
 */
#include "game/lint/ResourceLinter.h"


#include "core/Debuger.h"
#include "core/Value.h"
#include "data/CellParser.h"
#include "host/AppServices.h"
#include "host/AssetLibrary.h"
#include "host/Host.h"
#include "host/JsonReader.h"
#include "host/Resources.h"
#include "host/Templates.h"

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace QuillLint {
namespace fs = std::filesystem;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

namespace {

constexpr auto Error = TableProblem::Severity::Error;

// A file that cannot be opened gives an empty text here, with no separate sign of failure.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Length of the UTF-8 sequence at `s[i]`, 0 when it is not valid there.
size_t utf8Length(std::string_view s, size_t i) {
    // The lead byte sets the length, and C0 and C1 are left out because they could only start
    // overlong forms. For example E4 B8 AD gives 3, while a lone C2 at the end of the text gives 0
    // because its second byte is missing.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // One-byte characters have already returned, so a second byte is sure to exist. ED A0 80 has
    // the right shape but encodes a surrogate, and is refused here.
    unsigned char d = byte(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
        return 0; // overlong, surrogate or beyond U+10FFFF
    return n;
}

// "Prefabs/X.json: line 3, column 7: reason" -> line, column and reason.
void splitPlace(std::string& message, int& line, int& column) {
    line = column = 1;
    const std::string marker = "line ";
    if (message.rfind(marker, 0) != 0) return;
    int l = 0, c = 0, used = 0;
    if (std::sscanf(message.c_str(), "line %d, column %d: %n", &l, &c, &used) == 2 && used > 0) {
        line = l;
        column = c;
        message = message.substr(static_cast<size_t>(used));
    }
}

// No value covers both a missing key and a value of another kind, so a sprite given as a number is
// not looked up as a reference.
std::optional<std::string> textOf(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->second.kind() != Value::Kind::Text) return std::nullopt;
    return it->second.toText();
}

} // namespace

ResourceLinter::ResourceLinter(std::string root, TableProblems& problems, const ContentCheckOptions& options)
    : root_(std::move(root)), problems_(problems), options_(options) {}

// Needs no object, so LintTables uses it for the tables as well. Each line is reported once, at
// its first bad byte, because one file in another encoding would otherwise give a problem for
// nearly each character. Columns count bytes: after a two-byte letter at column 1 the next column
// is 3.
void ResourceLinter::checkUtf8(std::string_view text, const std::string& file, TableProblems& problems) {
    int line = 1;
    size_t lineStart = 0;
    bool reported = false;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            ++line;
            // Steps past the line break and makes the next byte the start of the line, so that
            // byte is column 1.
            lineStart = ++i;
            reported = false;
            continue;
        }
        size_t n = utf8Length(text, i);
        if (n == 0) {
            if (!reported)
                problems.push_back({file, line, static_cast<int>(i - lineStart) + 1, Error,
                                    "invalid UTF-8 (byte " + std::to_string(static_cast<unsigned char>(text[i])) +
                                        "); the game reads text as UTF-8"});
            reported = true;
            // Moving on by one byte lets the check find the next valid character, even when the
            // bad byte looked like the start of a longer one.
            ++i;
            continue;
        }
        i += n;
    }
}

// The directory walk promises no order, so the paths are sorted to give the same problem order on
// each run. They are kept relative and with forward slashes, which the folder prefixes below are
// compared with.
void ResourceLinter::run() {
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root_, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    // This is a plain prefix test on the relative path: "Data" would also skip "Database/x.json",
    // while "Data/" skips just that folder.
    auto skipped = [&](const std::string& file) {
        for (const std::string& folder : options_.skippedFolders)
            if (file.rfind(folder, 0) == 0) return true;
        return false;
    };
    files.erase(std::remove_if(files.begin(), files.end(), skipped), files.end());
    // Picture recipes are read (and checked, with their uses) by PictureLint.
    files.erase(std::remove_if(files.begin(), files.end(), [](auto& f) { return f.rfind("Pictures/", 0) == 0; }),
                files.end());
    // The readers log each fault they find; here each becomes a problem.
    const QuillFrameWork::LogLevel logLevel = QuillFrameWork::Debuger::level();
    QuillFrameWork::Debuger::setLevel(QuillFrameWork::LogLevel::Off);
    // The resource lookup is shared by the whole process, so its root is saved here and put back
    // below. A return added in between would leave the caller with this folder as root and with
    // logging off.
    QuillHost::Resources& resources = QuillHost::Resources::instance();
    const std::string previousRoot = resources.root();
    resources.setRoot(root_);
    {
        // A host passed in the options is used as it is; otherwise a temporary one is made. The
        // inner block destroys it before the old root returns. host_ is set just for this loop,
        // and the need methods that load assets depend on it.
        std::unique_ptr<QuillHost::Host> own;
        if (!options_.host) own = std::make_unique<QuillHost::Host>();
        host_ = options_.host ? options_.host : own.get();
        for (const std::string& file : files) checkFile(*host_, file);
        host_ = nullptr;
    }
    resources.setRoot(previousRoot);
    QuillFrameWork::Debuger::setLevel(logLevel);
}

// Sets file_, resource_ and text_ before any check, because problemAt and loadError read them. A
// file that fails to load is not searched for references.
void ResourceLinter::checkFile(QuillHost::Host& host, const std::string& relative) {
    file_ = (fs::path(root_) / relative).string();
    // Cuts the five characters of ".json", so "Data/StorePages.json" becomes "Data/StorePages".
    // run passes in just files with that ending.
    resource_ = relative.substr(0, relative.size() - 5);
    text_ = readWhole(file_);
    // checkUtf8 returns nothing, so a longer problem list is the sign that it found something.
    size_t before = problems_.size();
    checkUtf8(text_, file_, problems_);
    if (problems_.size() != before) return; // the reader would only repeat it

    Value top;
    std::string error;
    if (!QuillHost::parseJson(text_, relative, top, error)) {
        loadError(error);
        return;
    }
    const ValueMap* map = top.asMap();
    // These two files are plain settings, so they must leave before the choice of kind, which
    // would otherwise send them to the template reader.
    if (resource_ == "Data/StorePages") return checkStorePages(top);
    if (resource_ == "Data/LoginSettings") return checkLoginSettings(top);
    // The order decides: the Video folder comes before any content, and "states" before "tracks".
    // Whatever matches none of these, even a file whose top is not an object, is tried as a
    // template.
    Kind kind = Kind::Template;
    if (resource_.rfind("Video/", 0) == 0) kind = Kind::Video;
    else if (map && map->count("states")) kind = Kind::Controller;
    else if (map && map->count("tracks")) kind = Kind::Clip;

    QuillHost::AssetLibrary& assets = host.assets();
    switch (kind) {
    case Kind::Video: {
        auto clip = assets.video(resource_);
        if (!clip) return loadError(assets.lastError());
        // The pictures a clip shows (those of an included clip are its own file's).
        if (clip->script)
            for (const std::string& sprite : clip->script->spriteNames())
                if (text_.find("\"" + sprite + "\"") != std::string::npos) needSprite(sprite);
        return;
    }
    case Kind::Controller:
        if (!assets.controller(resource_)) return loadError(assets.lastError());
        break;
    case Kind::Clip:
        if (!assets.clip(resource_)) loadError(assets.lastError());
        return;
    case Kind::Template:
        if (!host.templates().load(resource_)) return loadError(host.templates().lastError());
        break;
    }
    // Walks the plain JSON tree parsed above, not the loaded asset, so the names are the ones
    // written in this file.
    checkReferences(top, kind);
}

// Goes through the whole tree: lists and maps are descended into, and other values end the
// recursion. kind stays the same on the way down, as it belongs to the file and not to the node.
void ResourceLinter::checkReferences(const Value& node, Kind kind) {
    if (const ValueList* list = node.asList()) {
        for (const Value& item : *list) checkReferences(item, kind);
        return;
    }
    const ValueMap* map = node.asMap();
    if (!map) return;
    // In a controller file any object with "clip" or "sprite" counts, without a type. In a
    // template the "type" decides what a key means: "clip" is a sound for a SoundSource but a
    // video for a VideoPlayer.
    if (kind == Kind::Controller) {
        // A state's clip and sprite.
        if (auto clip = textOf(*map, "clip")) needClip(*clip);
        if (auto sprite = textOf(*map, "sprite")) needSprite(*sprite);
    } else if (auto type = textOf(*map, "type")) {
        const std::string component = *type;
        if (component == "Image") {
            if (auto sprite = textOf(*map, "sprite")) needSprite(*sprite);
        } else if (component == "Animator") {
            if (auto controller = textOf(*map, "controller")) needController(*controller);
        } else if (component == "Animation") {
            if (const ValueList* clips = (*map).count("clips") ? map->at("clips").asList() : nullptr)
                for (const Value& clip : *clips)
                    if (clip.kind() == Value::Kind::Text) needClip(clip.toText());
        } else if (component == "SoundSource") {
            if (auto clip = textOf(*map, "clip")) needSound(*clip);
        } else if (component == "VideoPlayer") {
            if (auto clip = textOf(*map, "clip")) needVideo(*clip);
        }
    }
    // The descent goes on even after a component matched, so objects nested inside it are looked
    // at too.
    for (const auto& [key, value] : *map) checkReferences(value, kind);
}

// An empty path means nothing is referenced. lastError is read straight after the failed load,
// before another load could replace it; needClip and needVideo work the same way.
void ResourceLinter::needController(const std::string& path) {
    if (path.empty()) return;
    if (!host_->assets().controller(path))
        problemAt(path, Error, "animator controller \"" + QuillFrameWork::CellParser::printable(path) + "\" does not load: " + host_->assets().lastError());
}

void ResourceLinter::needClip(const std::string& path) {
    if (path.empty()) return;
    if (!host_->assets().clip(path))
        problemAt(path, Error, "clip \"" + QuillFrameWork::CellParser::printable(path) + "\" does not load: " + host_->assets().lastError());
}

void ResourceLinter::needVideo(const std::string& path) {
    if (path.empty()) return;
    if (!host_->assets().video(path))
        problemAt(path, Error, "video \"" + QuillFrameWork::CellParser::printable(path) + "\" does not load: " + host_->assets().lastError());
}

// The name is tried as written and then in the two audio folders, each with four endings, so up to
// 12 paths. The empty ending accepts a name that already carries its extension.
void ResourceLinter::needSound(const std::string& name) {
    if (name.empty()) return;
    auto& resources = QuillHost::Resources::instance();
    for (std::string_view folder : {"", "Audio/Sound/", "Audio/Music/"})
        if (resources.findFile(std::string(folder) + name, {".wav", ".ogg", ".mid", ""})) return;
    problemAt(name, Error, "sound \"" + QuillFrameWork::CellParser::printable(name) + "\" is no file under Audio/; it would play nothing");
}

// Sprites are checked just when the options supply a spriteProblem function, which answers with an
// empty text when the sprite is fine.
void ResourceLinter::needSprite(const std::string& name) {
    if (name.empty() || !options_.spriteProblem) return;
    if (name.rfind("pic:", 0) == 0) return; // pictures: PictureLint checks them with their recipes
    std::string why = options_.spriteProblem(name);
    if (!why.empty())
        problemAt(name, Error,
                  "sprite \"" + QuillFrameWork::CellParser::printable(name) + "\": " + why +
                      "; the game would draw a grey stand-in");
}

// The coming-soon window's store addresses: texts the opener accepts.
void ResourceLinter::checkStorePages(const Value& top) {
    const ValueMap* map = top.asMap();
    if (!map) return loadError(resource_ + ".json: expected an object of store addresses");
    for (const char* key : {"publisher_ch", "publisher_en", "steam"})
        if (!map->count(key)) problemAt("{", Error, std::string("store address \"") + key + "\" is missing");
    for (const auto& [key, value] : *map) {
        std::string url = value.kind() == Value::Kind::Text ? value.toText() : std::string();
        if (!QuillHost::AppServices::isOpenableUrl(url))
            problemAt(key, Error, "store address \"" + key + "\" is no http or https address the game would open");
    }
}

// The login's settings: the publisher's client id, the two policy pages and
// how long the game waits for the account service.
void ResourceLinter::checkLoginSettings(const Value& top) {
    // The helper turns a missing key and a value of the wrong kind into an empty text, so one test
    // covers both: an absent client id has size 0, not 18.
    const ValueMap* map = top.asMap();
    if (!map) return loadError(resource_ + ".json: expected an object of login settings");
    auto text = [&](const char* key) {
        auto it = map->find(key);
        return it != map->end() && it->second.kind() == Value::Kind::Text ? it->second.toText() : std::string();
    };
    if (text("clientId").size() != 18) problemAt("clientId", Error, "the client id is not a text of 18 characters");
    for (const char* key : {"userAgreementUrl", "privacyPolicyUrl"})
        if (!QuillHost::AppServices::isOpenableUrl(text(key)))
            problemAt(key, Error, std::string("\"") + key + "\" is no http or https address the game would open");
    auto timeout = map->find("answerTimeoutSeconds");
    // The time-out may be left out. Written as not above 0, the test also refuses a NaN, which a
    // test for 0 or less would let pass.
    if (timeout != map->end() && !(timeout->second.toFloat(0.f) > 0.f))
        problemAt("answerTimeoutSeconds", Error, "the answer time-out is not a number of seconds above 0");
    for (const auto& entry : *map) {
        const std::string& key = entry.first;
        if (key != "clientId" && key != "userAgreementUrl" && key != "privacyPolicyUrl" && key != "answerTimeoutSeconds")
            problemAt(key, TableProblem::Severity::Note, "\"" + key + "\" is no login setting");
    }
}

void ResourceLinter::problemAt(const std::string& word, TableProblem::Severity severity, std::string message) {
    int line = 1, column = 1;
    size_t at = text_.find("\"" + word + "\"");
    if (at != std::string::npos) {
        for (size_t i = 0; i < at; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        column += 1; // the name, not its quote
    }
    problems_.push_back({file_, line, column, severity, std::move(message)});
}

void ResourceLinter::loadError(const std::string& error) {
    // The readers name the file by resource path; the problem names the real file.
    std::string message = error;
    std::string prefix = resource_ + ".json: ";
    if (message.rfind(prefix, 0) == 0) message = message.substr(prefix.size());
    int line = 1, column = 1;
    splitPlace(message, line, column);
    problems_.push_back({file_, line, column, Error, message});
}

} // namespace QuillLint
