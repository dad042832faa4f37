#pragma once
// The fonts text is drawn with, as chains: a character takes the first font
// of its chain that has it, so every Chinese and English text shows.
//   hand (names, dialogue, titles): LXGW WenKai -> WenQuanYi Micro Hei -> DejaVu Sans
//   sans (small numbers, hints):    WenQuanYi Micro Hei -> DejaVu Sans -> LXGW WenKai
// Font files are found in the usual font folders (and $QUILL_FONT_DIR
// first); each is opened on first use, at each pixel size needed, and the
// sizes least used lately are closed again.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace QuillHost {

enum class FontFamily { Hand, Sans };
enum class FontFace { WenKai = 0, MicroHei = 1, DejaVu = 2 };

class FontChain {
public:
    FontChain();
    ~FontChain();
    FontChain(const FontChain&) = delete;
    FontChain& operator=(const FontChain&) = delete;

    // "default", "hand", "handwriting", "title" and the WenKai names read as hand; "sans",
    // "number", "hint" and the Micro Hei / DejaVu names as sans; anything
    // else as hand.
    static FontFamily familyOf(std::string_view fontName);
    static std::array<FontFace, 3> chainOf(FontFamily family);

    // The face of the chain that draws a character; the chain's first face
    // when none has it (it shows its missing-glyph box).
    FontFace faceFor(FontFamily family, char32_t codepoint);
    // Null when the face's file is missing.
    TTF_Font* font(FontFace face, int pixelSize, bool bold, bool italic);
    // Closes the least recently used sizes beyond `keep` (each open size of
    // a Chinese face holds some 100 KiB; shrinking texts to fit try many).
    // Call between layouts: pointers from font() are not kept past one.
    void closeUnused(size_t keep = kKeptSizes);
    size_t openCount() const { return open_.size(); }
    static constexpr size_t kKeptSizes = 16;
    bool hasFace(FontFace face) const { return !files_[size_t(face)].empty(); }
    bool hasAnyFace() const;
    const std::string& fileOf(FontFace face) const { return files_[size_t(face)]; }

private:
    struct MappedFile {
        const void* data = nullptr;
        size_t size = 0;
    };
    TTF_Font* probe(FontFace face);
    // Font files are mapped into memory once: glyphs are then read without
    // a system call each (a CJK font is read glyph by glyph).
    const MappedFile& mapped(const std::string& file);
    std::map<std::string, MappedFile> mapped_;
    std::array<std::string, 3> files_;
    std::array<std::string, 3> boldFiles_;
    std::array<TTF_Font*, 3> probes_{};
    struct OpenFont {
        TTF_Font* font = nullptr;
        unsigned long long used = 0;
    };
    std::map<std::tuple<int, int, bool, bool>, OpenFont> open_;
    unsigned long long uses_ = 0;
    std::map<std::pair<int, char32_t>, FontFace> faceCache_;
};

} // namespace QuillHost
