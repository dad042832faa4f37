/*
 * Finds the font files of three faces, picks the face that has a given character and opens it at
 * the size and style asked for. The folders are searched once, on construction; fonts are opened
 * on first use and kept in a table. Closing unused sizes works on that same table, so a font
 * pointer handed out earlier may be invalid afterwards.
 */
#include "host/sdl/FontChain.h"

#include "core/Debuger.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {

struct FaceFiles {
    const char* regular;
    const char* bold; // may be empty
};

// The position here is the number of the FontFace, as in files_ and kFaceNames, so the order must
// stay the same in all three.
constexpr FaceFiles kFaceFiles[3] = {
    {"LXGWWenKai-Regular.ttf", "LXGWWenKai-Bold.ttf"},
    {"wqy-microhei.ttc", ""},
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
};

constexpr const char* kFaceNames[3] = {"LXGW WenKai", "WenQuanYi Micro Hei", "DejaVu Sans"};

std::vector<std::filesystem::path> fontFolders() {
    std::vector<std::filesystem::path> out;
    if (const char* d = std::getenv("QUILL_FONT_DIR"); d && *d) out.emplace_back(d);
    out.emplace_back("/usr/share/fonts/truetype/lxgw-wenkai");
    out.emplace_back("/usr/share/fonts/truetype/wqy");
    out.emplace_back("/usr/share/fonts/truetype/dejavu");
    if (const char* h = std::getenv("HOME"); h && *h) out.emplace_back(std::filesystem::path(h) / ".local/share/fonts");
    out.emplace_back("/usr/local/share/fonts");
    out.emplace_back("/usr/share/fonts");
    return out;
}

// The first folder (searched recursively for the wider ones) holding the file.
std::string findFontFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    std::error_code ec;
    // First a cheap look directly in each folder, then the recursive walk. A file lying directly
    // in a later folder therefore wins over one nested in an earlier folder.
    for (const auto& folder : fontFolders()) {
        auto direct = folder / fileName;
        if (std::filesystem::is_regular_file(direct, ec)) return direct.string();
    }
    for (const auto& folder : fontFolders()) {
        if (!std::filesystem::is_directory(folder, ec)) continue;
        std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
        // An error ends the walk of this folder only; the next one is still tried.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) return it->path().string();
    }
    return {};
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == '\n' || c == '\r'; }

} // namespace

FontChain::FontChain() {
    for (int i = 0; i < 3; ++i) {
        files_[size_t(i)] = findFontFile(kFaceFiles[i].regular);
        boldFiles_[size_t(i)] = findFontFile(kFaceFiles[i].bold);
        if (files_[size_t(i)].empty())
            Debuger::LogWarning(std::string("font ") + kFaceNames[i] + " (" + kFaceFiles[i].regular +
                                ") not found; text falls back to the other fonts");
    }
    if (!hasAnyFace()) Debuger::LogError("no font found: install fonts-lxgw-wenkai, fonts-wqy-microhei or fonts-dejavu-core");
}

// The fonts read from the mapped files, so they are closed before the mappings go. The probes are
// entries of open_ and need no closing of their own.
FontChain::~FontChain() {
    for (auto& [k, f] : open_)
        if (f.font) TTF_CloseFont(f.font);
    for (auto& [file, m] : mapped_)
        if (m.data) munmap(const_cast<void*>(m.data), m.size);
}

const FontChain::MappedFile& FontChain::mapped(const std::string& file) {
    auto it = mapped_.find(file);
    if (it != mapped_.end()) return it->second;
    MappedFile m;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Mapping zero bytes would fail. Whatever goes wrong here, the entry is stored with null data
    // and font() opens the file by name instead.
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            m.data = p;
            m.size = size_t(st.st_size);
        }
    }
    // The mapping stays valid after its descriptor is closed.
    if (fd >= 0) ::close(fd);
    return mapped_.emplace(file, m).first->second;
}

bool FontChain::hasAnyFace() const {
    for (auto& f : files_)
        if (!f.empty()) return true;
    return false;
}

FontFamily FontChain::familyOf(std::string_view n) {
    if (n == "sans" || n == "number" || n == "hint" || n == "WenQuanYi Micro Hei" || n == "DejaVu Sans") return FontFamily::Sans;
    return FontFamily::Hand;
}

std::array<FontFace, 3> FontChain::chainOf(FontFamily family) {
    if (family == FontFamily::Sans) return {FontFace::MicroHei, FontFace::DejaVu, FontFace::WenKai};
    return {FontFace::WenKai, FontFace::MicroHei, FontFace::DejaVu};
}

// The probe is the plain 16 pixel font, owned by open_ and only borrowed here.
TTF_Font* FontChain::probe(FontFace face) {
    TTF_Font*& p = probes_[size_t(face)];
    if (!p) p = font(face, 16, false, false);
    return p;
}

FontFace FontChain::faceFor(FontFamily family, char32_t cp) {
    auto chain = chainOf(family);
    auto key = std::make_pair(int(family), cp);
    if (auto it = faceCache_.find(key); it != faceCache_.end()) return it->second;
    FontFace chosen = chain[0];
    bool found = false;
    for (FontFace f : chain) {
        TTF_Font* p = hasFace(f) ? probe(f) : nullptr;
        // Whitespace counts as present in the first usable face, so a missing space glyph does not
        // switch fonts.
        if (p && (isSpace(cp) || TTF_GlyphIsProvided32(p, Uint32(cp)))) {
            chosen = f;
            found = true;
            break;
        }
    }
    // No face has the character: settle for the first one with a file.
    if (!found)
        for (FontFace f : chain)
            if (hasFace(f)) {
                chosen = f;
                break;
            }
    // Bounds the memory; a cleared entry is merely worked out again.
    if (faceCache_.size() > 20000) faceCache_.clear();
    faceCache_[key] = chosen;
    return chosen;
}

TTF_Font* FontChain::font(FontFace face, int pixelSize, bool bold, bool italic) {
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_tuple(int(face), pixelSize, bold, italic);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.used = ++uses_;
        return it->second.font;
    }
    const std::string& boldFile = boldFiles_[size_t(face)];
    bool realBold = bold && !boldFile.empty();
    const std::string& file = realBold ? boldFile : files_[size_t(face)];
    TTF_Font* f = nullptr;
    if (!file.empty()) {
        // The reader does not copy the mapped bytes, so the mapping must outlive the font; the
        // argument 1 lets SDL_ttf close the reader.
        const MappedFile& m = mapped(file);
        if (m.data)
            f = TTF_OpenFontRW(SDL_RWFromConstMem(m.data, int(m.size)), 1, pixelSize);
        else
            f = TTF_OpenFont(file.c_str(), pixelSize);
        if (!f) {
            Debuger::LogWarning("font " + file + " could not be opened: " + TTF_GetError());
        } else {
            // Bold is imitated only when no bold file was found; on a real bold it would thicken
            // the strokes twice.
            int style = (bold && !realBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
            TTF_SetFontStyle(f, style);
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        }
    }
    // A failed open is stored as null, so it is not tried and logged again on each call.
    open_[key] = {f, ++uses_};
    return f;
}

// Drops the least recently used font until at most keep entries remain. With keep 2 and five
// entries, three of them probes, two are closed and it stops at three.
void FontChain::closeUnused(size_t keep) {
    while (open_.size() > keep) {
        auto oldest = open_.end();
        for (auto it = open_.begin(); it != open_.end(); ++it) {
            // The probes answer which face has a character: they stay, and
            // so does a size that failed to open (it would only fail again).
            TTF_Font* f = it->second.font;
            if (!f || std::find(probes_.begin(), probes_.end(), f) != probes_.end()) continue;
            if (oldest == open_.end() || it->second.used < oldest->second.used) oldest = it;
        }
        if (oldest == open_.end()) return;
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
}

} // namespace QuillHost
