/*
 * Turns a text request into a texture and keeps it for reuse. render looks the request up by key;
 * on a miss layoutSurface parses the runs, lays them out, paints the glyphs into one ARGB surface,
 * and render uploads that to the device. The layout goes from characters to tokens, to per-face
 * segments with widths, to lines, and is redone at smaller sizes while it overflows. measure takes
 * the same path but stops before painting and caches nothing. endFrame belongs after a frame's
 * drawing: it supplies the frame number that render stamps on entries and drops the stale ones.
 */
#include "host/sdl/SdlText.h"

#include "host/TextRun.h"
#include "host/sdl/FontChain.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace QuillHost {

namespace {

constexpr int kMaxTexture = 4096;
constexpr size_t kMaxCached = 1500;

// --- characters ---------------------------------------------------------

std::vector<char32_t> decodeUtf8(std::string_view s) {
    // A byte that starts no sequence, or whose sequence runs past the end, becomes U+FFFD and only
    // that byte is skipped, so the loop always advances. Bytes C3 A9 give (3 << 6) | 0x29 = 0xE9;
    // a lone E4 BD at the end gives two U+FFFD.
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// These ranges also cover kana and Hangul, so Japanese and Korean may break between characters as
// well, punctuation rules aside. U+3000 falls inside them, which is why tokenize tests for spaces
// first.
bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that may not start a line (they stay with the one before).
bool noLineStart(char32_t c) {
    static const std::u32string s = U"，。、；：！？）」』】》〉’”…·,.;:!?)]}%";
    return s.find(c) != std::u32string::npos;
}
// Characters that may not end a line (they go with the one after).
bool noLineEnd(char32_t c) {
    static const std::u32string s = U"（「『【《〈‘“([{";
    return s.find(c) != std::u32string::npos;
}

// --- layout ---------------------------------------------------------------

enum class TokenKind { Word, Space, Cjk, Newline };

struct Segment {
    std::string utf8;
    FontFace face;
    int width = 0;
};

struct Token {
    TokenKind kind = TokenKind::Word;
    size_t run = 0;
    std::vector<char32_t> chars;
    std::vector<Segment> segments;
    int width = 0;
    bool glueBefore = false; // no line break allowed before this token
};

struct Line {
    std::vector<size_t> tokens;
    int width = 0; // without trailing spaces
    int ascent = 0;
    int height = 0;
};

// Holds the fonts and runs by reference, so both must outlive it, and reads the run sizes again
// whenever a font is asked for: changing a size after build makes the stored widths disagree with
// the fonts. build is meant for one call per object, as it appends to tokens_ and lines_ without
// clearing them first.
class TextLayout {
public:
    TextLayout(FontChain& fonts, const std::vector<TextRun>& runs, FontFamily family, float pixelScale,
               float lineSpacing)
        : fonts_(fonts), runs_(runs), family_(family), scale_(pixelScale), lineSpacing_(lineSpacing) {}

    // Order matters: splitting replaces tokens, so the measuring pass comes after it, and
    // breakLines reads the widths that pass stores. A maxWidth of 0 turns off both splitting and
    // wrapping.
    void build(int maxWidth) {
        tokenize();
        if (maxWidth > 0) splitLongWords(maxWidth);
        for (Token& t : tokens_) measure(t);
        breakLines(maxWidth);
    }

    const std::vector<Line>& lines() const { return lines_; }
    int widest() const {
        int w = 0;
        for (auto& l : lines_) w = std::max(w, l.width);
        return w;
    }
    int totalHeight() const {
        int h = 0;
        for (auto& l : lines_) h += l.height;
        return h;
    }

    TTF_Font* fontOf(const Token& t, FontFace face) const {
        const TextRun& r = runs_[t.run];
        return fonts_.font(face, pixelSize(r), r.bold, r.italic);
    }
    int pixelSize(const TextRun& r) const { return std::max(1, int(std::lround(r.size * scale_))); }
    // Did a word have to be cut between its letters to fit the width?
    bool splitAWord() const { return splitAWord_; }
    const Token& token(size_t i) const { return tokens_[i]; }
    const TextRun& run(size_t i) const { return runs_[i]; }

private:
    void push(Token t) {
        if (!t.chars.empty() || t.kind == TokenKind::Newline) tokens_.push_back(std::move(t));
    }

    void tokenize() {
        for (size_t r = 0; r < runs_.size(); ++r) {
            Token word;
            word.run = r;
            word.kind = TokenKind::Word;
            auto flushWord = [&] {
                if (!word.chars.empty()) {
                    // A word directly after another word can only come from an earlier run, so a
                    // colour or size change inside a word opens no break. A word after an opening
                    // bracket stays with the bracket too.
                    word.glueBefore = !tokens_.empty() && (tokens_.back().kind == TokenKind::Word ||
                                                           (tokens_.back().kind == TokenKind::Cjk &&
                                                            noLineEnd(tokens_.back().chars.back())));
                    push(word);
                }
                word = Token{};
                word.run = r;
            };
            for (char32_t c : decodeUtf8(runs_[r].text)) {
                // Dropped so that CR LF counts as one line end.
                if (c == '\r') continue;
                if (c == '\n') {
                    flushWord();
                    Token nl;
                    nl.kind = TokenKind::Newline;
                    nl.run = r;
                    push(nl);
                } else if (c == ' ' || c == '\t' || c == 0x3000) {
                    flushWord();
                    Token sp;
                    sp.kind = TokenKind::Space;
                    sp.run = r;
                    sp.chars.push_back(c == '\t' ? U' ' : c);
                    push(sp);
                } else if (isCjk(c) || noLineStart(c)) {
                    flushWord();
                    Token ch;
                    ch.kind = TokenKind::Cjk;
                    ch.run = r;
                    ch.chars.push_back(c);
                    // prev points into tokens_ and must be used before push, which may move the
                    // vector's storage. A mark such as a full stop is glued to the word or
                    // character before it, but not to a space or newline.
                    const Token* prev = tokens_.empty() ? nullptr : &tokens_.back();
                    ch.glueBefore = prev && prev->kind != TokenKind::Space && prev->kind != TokenKind::Newline &&
                                    (noLineStart(c) || (!prev->chars.empty() && noLineEnd(prev->chars.back())));
                    push(ch);
                } else {
                    word.chars.push_back(c);
                }
            }
            flushWord();
        }
    }

    // Starts a new segment each time the face changes, then sums the segment widths. It clears
    // earlier results first because splitLongWords measures words that build measures again.
    void measure(Token& t) {
        t.segments.clear();
        t.width = 0;
        for (char32_t c : t.chars) {
            FontFace f = fonts_.faceFor(family_, c);
            if (t.segments.empty() || t.segments.back().face != f) t.segments.push_back({{}, f, 0});
            appendUtf8(t.segments.back().utf8, c);
        }
        for (Segment& s : t.segments) {
            int w = 0, h = 0;
            if (TTF_Font* font = fontOf(t, s.face)) TTF_SizeUTF8(font, s.utf8.c_str(), &w, &h);
            s.width = w;
            t.width += w;
        }
    }

    // A word wider than the whole line is cut between its letters.
    void splitLongWords(int maxWidth) {
        std::vector<Token> out;
        for (Token& t : tokens_) {
            if (t.kind != TokenKind::Word || t.chars.size() < 2) {
                out.push_back(std::move(t));
                continue;
            }
            measure(t);
            if (t.width <= maxWidth) {
                out.push_back(std::move(t));
                continue;
            }
            splitAWord_ = true;
            for (size_t i = 0; i < t.chars.size(); ++i) {
                Token c;
                c.kind = TokenKind::Word;
                c.run = t.run;
                c.chars.push_back(t.chars[i]);
                // Only the first letter keeps the word's glue; a break is allowed before each of
                // the others, so breakLines can fill lines letter by letter.
                c.glueBefore = i == 0 ? t.glueBefore : false;
                out.push_back(std::move(c));
            }
        }
        tokens_ = std::move(out);
    }

    // All fonts on a line share one baseline, set by the largest ascent. The height is the largest
    // line skip times lineSpacing, so a skip of 30 at 1.2 gives 36.
    void metricsOf(Line& line, size_t fallbackRun) const {
        int ascent = 0, skip = 0;
        auto take = [&](TTF_Font* f) {
            if (!f) return;
            ascent = std::max(ascent, TTF_FontAscent(f));
            skip = std::max(skip, TTF_FontLineSkip(f));
        };
        for (size_t i : line.tokens)
            for (const Segment& s : tokens_[i].segments) take(fontOf(tokens_[i], s.face));
        // An empty line has no font of its own: its height comes from the first face of the chain
        // at the size of the fallback run.
        if (skip == 0 && !runs_.empty()) {
            Token probe;
            probe.run = std::min(fallbackRun, runs_.size() - 1);
            take(fontOf(probe, fonts_.chainOf(family_)[0]));
        }
        line.ascent = ascent;
        line.height = std::max(1, int(std::lround(float(skip) * lineSpacing_)));
    }

    void finish(Line& line, size_t fallbackRun) {
        // Trailing spaces do not count for alignment.
        int w = 0, trailing = 0;
        // Spaces are held back in trailing and counted once something follows them: a word of 40,
        // a space of 8, a word of 30 and a space of 8 give 78, not 86.
        for (size_t i : line.tokens) {
            if (tokens_[i].kind == TokenKind::Space) {
                trailing += tokens_[i].width;
            } else {
                w += trailing + tokens_[i].width;
                trailing = 0;
            }
        }
        line.width = w;
        metricsOf(line, fallbackRun);
        lines_.push_back(std::move(line));
        line = Line{};
    }

    void breakLines(int maxWidth) {
        Line line;
        int width = 0;
        size_t lastRun = 0;
        for (size_t i = 0; i < tokens_.size();) {
            const Token& t = tokens_[i];
            lastRun = t.run;
            if (t.kind == TokenKind::Newline) {
                // Finishes the line even when it holds nothing, so blank lines keep their height.
                finish(line, t.run);
                width = 0;
                ++i;
                continue;
            }
            // A cluster: this token and the ones glued after it.
            size_t end = i + 1;
            int clusterWidth = t.width;
            while (end < tokens_.size() && tokens_[end].glueBefore && tokens_[end].kind != TokenKind::Newline)
                clusterWidth += tokens_[end++].width;
            bool isSpace = t.kind == TokenKind::Space;
            // With maxWidth 100 and 80 used, a cluster of 30 moves to the next line. On an empty
            // line a cluster is placed however wide it is, which is why layOutToFit still has to
            // check widest.
            if (!isSpace && maxWidth > 0 && !line.tokens.empty() && width + clusterWidth > maxWidth) {
                finish(line, t.run);
                width = 0;
            }
            // Spaces that would start a wrapped line are dropped.
            if (isSpace && line.tokens.empty() && !lines_.empty()) {
                ++i;
                continue;
            }
            for (size_t k = i; k < end; ++k) line.tokens.push_back(k);
            width += clusterWidth;
            i = end;
        }
        // Text without tokens still gets one line, and a final newline opens an empty one: "a"
        // plus a newline lays out as two lines.
        if (!line.tokens.empty() || lines_.empty() || (!tokens_.empty() && tokens_.back().kind == TokenKind::Newline))
            finish(line, lastRun);
    }

    FontChain& fonts_;
    const std::vector<TextRun>& runs_;
    FontFamily family_;
    float scale_;
    float lineSpacing_;
    std::vector<Token> tokens_;
    std::vector<Line> lines_;
    bool splitAWord_ = false;
};

// Straight-alpha "over" of a glyph picture onto the text picture.
void composite(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    // Both surfaces must be ARGB8888, since pixels are read as 32-bit words with alpha in the top
    // byte. Whatever falls outside dst is clipped, as happens when kMaxTexture has cut the
    // picture.
    SDL_LockSurface(dst);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 sp = s[x];
            float sa = float((sp >> 24) & 0xFF) / 255.f;
            if (sa <= 0.f) continue;
            Uint32 dp = d[dx];
            float da = float((dp >> 24) & 0xFF) / 255.f;
            // Half over half covers 0.5 + 0.5 * 0.5 = 0.75. Fully clear source pixels were skipped
            // above, so oa is above 0 when ch divides by it.
            float oa = sa + da * (1.f - sa);
            auto ch = [&](int shift) {
                float sc = float((sp >> shift) & 0xFF), dc = float((dp >> shift) & 0xFF);
                return Uint32(std::lround((sc * sa + dc * da * (1.f - sa)) / oa)) & 0xFF;
            };
            d[dx] = (Uint32(std::lround(oa * 255.f)) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
        }
    }
    SDL_UnlockSurface(src);
    SDL_UnlockSurface(dst);
}

// Relies on the alignments being numbered row by row, three to a row: index 5 gives fx 1 (5 % 3 =
// 2) and fy 0.5 (5 / 3 = 1).
void alignmentFractions(TextAlignment a, float& fx, float& fy) {
    int i = static_cast<int>(a);
    fx = float(i % 3) * 0.5f;
    fy = float(i / 3) * 0.5f;
}

// Every request field that changes the picture has to appear here, or two different texts would
// share one texture. Alpha is left out because the text is painted opaque. Numbers are rounded, so
// widths 100.01 and 100.04 use the same entry.
std::string keyOf(const TextDrawRequest& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%s|%.2f|%.3f,%.3f,%.3f|%d|%d|%.2f|%.1f|%.1f|%.3f|%d", r.font.c_str(), r.size,
                  r.color.r, r.color.g, r.color.b, int(r.alignment), int(r.richText), r.lineSpacing, r.rectWidth,
                  r.rectHeight, r.pixelScale, int(r.shrinkToFit));
    return r.text + buf;
}

// Lays the runs out, smaller step by step while they overflow the
// rectangle (a word cut between its letters, or more lines than fit), down
// to kSmallestFit of their size.
constexpr float kSmallestFit = 0.5f;

// Leaves the sizes it settled on in runs, which layout refers to, so runs must stay alive and
// unchanged while layout is used.
void layOutToFit(FontChain& fonts, const TextDrawRequest& req, std::vector<TextRun>& runs, int maxWidth,
                 std::optional<TextLayout>& layout) {
    const int maxHeight = req.rectHeight >= 1.f ? int(std::ceil(req.rectHeight * req.pixelScale)) : 0;
    const std::vector<TextRun> original = runs;
    // The factor goes 1, 0.92, 0.846 and so on to about 0.513; the next step, 0.472, would fall
    // below the limit, so there are nine layouts at most. Sizes are taken from original each time,
    // so one step is not applied on top of another.
    for (float f = 1.f;; f *= 0.92f) {
        if (f < 1.f)
            for (size_t i = 0; i < runs.size(); ++i) runs[i].size = original[i].size * f;
        layout.emplace(fonts, runs, FontChain::familyOf(req.font), req.pixelScale, req.lineSpacing);
        layout->build(maxWidth);
        bool fits = !layout->splitAWord() && layout->widest() <= maxWidth &&
                    (maxHeight == 0 || layout->totalHeight() <= maxHeight);
        if (!req.shrinkToFit || maxWidth == 0 || fits || f * 0.92f < kSmallestFit) return;
    }
}

} // namespace

TextDrawRequest TextDrawRequest::of(const Text& text, float width, float height, float pixelScale) {
    TextDrawRequest req;
    req.text = text.text();
    req.font = text.font();
    req.size = text.drawnFontSize();
    req.color = text.color();
    req.alignment = text.alignment();
    req.richText = text.richText();
    req.lineSpacing = text.lineSpacing();
    req.shrinkToFit = text.shrinkToFit();
    req.rectWidth = width;
    req.rectHeight = height;
    req.pixelScale = pixelScale;
    return req;
}

SdlText::SdlText(DrawDevice& device, FontChain& fonts) : device_(device), fonts_(fonts) {}

SdlText::~SdlText() {
    for (auto& [k, t] : cache_) device_.release(t.texture);
}

// Rounds to twelve steps per doubling: 1.3 is 4.54 steps above 1, goes to 5 and gives about 1.335.
// The lower bound of 0.01 keeps zero and negative scales out of the logarithm.
float SdlText::scaleStep(float pixelScale) {
    // Steps of about 6%: fine enough that text never looks blurry.
    float step = std::exp2(std::round(std::log2(std::max(pixelScale, 0.01f)) * 12.f) / 12.f);
    return std::clamp(step, 0.05f, 16.f);
}

SDL_Surface* SdlText::layoutSurface(const TextDrawRequest& req, float& offsetX, float& offsetY) {
    if (req.text.empty() || !fonts_.hasAnyFace()) return nullptr;
    Color opaque = req.color.withAlpha(1.f);
    std::vector<TextRun> runs = req.richText ? parseRichText(req.text, req.size, opaque)
                                             : std::vector<TextRun>{{req.text, req.size, opaque}};
    if (runs.empty()) return nullptr;
    const float s = req.pixelScale;
    int maxWidth = req.rectWidth >= 1.f ? std::max(1, int(std::floor(req.rectWidth * s))) : 0;
    std::optional<TextLayout> fitted;
    layOutToFit(fonts_, req, runs, maxWidth, fitted);
    TextLayout& layout = *fitted;
    // With wrapping the picture is as wide as the rectangle or wider, so that lines align against
    // it; without, the widest line sets the width.
    int texW = std::clamp(maxWidth > 0 ? std::max(maxWidth, layout.widest()) : layout.widest(), 1, kMaxTexture);
    int texH = std::clamp(layout.totalHeight(), 1, kMaxTexture);
    float fx = 0.f, fy = 0.f;
    alignmentFractions(req.alignment, fx, fy);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0);
    int y = 0;
    for (const Line& line : layout.lines()) {
        int x = int(std::lround(fx * float(texW - line.width)));
        for (size_t ti : line.tokens) {
            const Token& t = layout.token(ti);
            for (const Segment& seg : t.segments) {
                TTF_Font* font = layout.fontOf(t, seg.face);
                if (font && t.kind != TokenKind::Space) {
                    const Color& c = layout.run(t.run).color;
                    SDL_Color col{Uint8(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f)),
                                  Uint8(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f)),
                                  Uint8(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f)),
                                  Uint8(std::lround(std::clamp(c.a, 0.f, 1.f) * 255.f))};
                    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.utf8.c_str(), col)) {
                        SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                                ? glyphs
                                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
                        // Lines the baselines up: with a line ascent of 30 and a font ascent of 22
                        // the glyphs go 8 pixels lower.
                        if (argb) composite(surface, argb, x, y + line.ascent - TTF_FontAscent(font));
                        if (argb && argb != glyphs) SDL_FreeSurface(argb);
                        SDL_FreeSurface(glyphs);
                    }
                }
                x += seg.width;
            }
        }
        y += line.height;
    }
    const float rectW = req.rectWidth * s, rectH = req.rectHeight * s;
    // A rectangle of 300 and a picture of 200 at fx 0.5 give 50. A picture larger than the
    // rectangle gets a negative offset and spills over by the same fraction.
    offsetX = fx * (rectW - float(texW));
    offsetY = fy * (rectH - float(texH));
    return surface;
}

// Lays the text out afresh on each call. The results divide by pixelScale, hence the guard, and
// they are not capped by kMaxTexture as the painted picture is.
void SdlText::measure(const TextDrawRequest& req, float& width, float& height) {
    width = height = 0.f;
    if (req.text.empty() || !fonts_.hasAnyFace() || req.pixelScale <= 0.f) return;
    Color opaque = req.color.withAlpha(1.f);
    std::vector<TextRun> runs = req.richText ? parseRichText(req.text, req.size, opaque)
                                             : std::vector<TextRun>{{req.text, req.size, opaque}};
    if (runs.empty()) return;
    int maxWidth = req.rectWidth >= 1.f ? std::max(1, int(std::floor(req.rectWidth * req.pixelScale))) : 0;
    std::optional<TextLayout> layout;
    layOutToFit(fonts_, req, runs, maxWidth, layout);
    width = float(layout->widest()) / req.pixelScale;
    height = float(layout->totalHeight()) / req.pixelScale;
}

// The result points into cache_; std::map keeps it in place while other texts are added, but
// endFrame may erase it.
const TextImage* SdlText::render(const TextDrawRequest& req) {
    if (req.text.empty()) return nullptr;
    std::string key = keyOf(req);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        TextImage img;
        img.pixelScale = req.pixelScale;
        if (SDL_Surface* s = layoutSurface(req, img.offsetX, img.offsetY)) {
            img.width = s->w;
            img.height = s->h;
            SDL_LockSurface(s);
            img.texture = device_.upload(s->w, s->h, static_cast<const unsigned char*>(s->pixels), s->pitch);
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
        }
        // An entry without a picture is stored as well, so a layout that gave nothing is not tried
        // again while the entry lives.
        it = cache_.emplace(std::move(key), img).first;
    }
    // frame_ is the number from the last endFrame, so with numbers rising by one, a text just
    // drawn is already one frame old when endFrame checks it.
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlText::endFrame(long long frame, long long keepFrames) {
    frame_ = frame;
    fonts_.closeUnused();
    // Texts that change every frame (a counter, a timer) would pile up:
    // past a bound, keep only what the last frames used.
    if (cache_.size() > kMaxCached) keepFrames = std::min<long long>(keepFrames, 2);
    for (auto it = cache_.begin(); it != cache_.end();) {
        // With the limit at 2, an entry stamped 10 survives frame 12 and goes in frame 13.
        if (frame - it->second.lastUsed > keepFrames) {
            device_.release(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace QuillHost
