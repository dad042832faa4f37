#pragma once
// Text as textures: rich-text runs laid out with the font chains, wrapped to
// the width of their rectangle (Chinese between any two characters, other
// scripts between words), aligned, and drawn at the physical pixel size so
// text stays crisp on high-DPI screens. Results are cached by everything
// that changes them; the text's own alpha is left to the drawing.
#include "host/Color.h"
#include "host/Text.h"
#include "host/sdl/DrawDevice.h"

#include <map>
#include <string>

struct SDL_Surface;

namespace QuillHost {

class FontChain;

struct TextDrawRequest {
    std::string text;
    std::string font = "default";
    float size = 24.f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
    float lineSpacing = 1.f;
    float rectWidth = 0.f;  // units; below 1 means "do not wrap"
    float rectHeight = 0.f; // units
    float pixelScale = 1.f; // pixels per unit
    bool shrinkToFit = true; // smaller, rather than cut or spilling out of the rectangle

    // What a text component asks for in its rectangle of `width` x `height` units.
    static TextDrawRequest of(const Text& text, float width, float height, float pixelScale);
};

struct TextImage {
    TextureHandle texture;
    int width = 0;  // pixels
    int height = 0;
    // Where the picture's top-left corner sits from the rectangle's
    // top-left corner, in pixels (right and down are positive).
    float offsetX = 0.f;
    float offsetY = 0.f;
    float pixelScale = 1.f;
    long long lastUsed = 0;
};

class SdlText {
public:
    SdlText(DrawDevice& device, FontChain& fonts);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Null when there is nothing to draw (empty text, no fonts).
    const TextImage* render(const TextDrawRequest& request);
    // The laid-out picture without a texture (tests and measuring); the
    // caller frees it with SDL_FreeSurface.
    SDL_Surface* layoutSurface(const TextDrawRequest& request, float& offsetX, float& offsetY);
    // The size in units of the ink the text lays out to (its widest line and
    // all its lines), after shrinking to fit; zero when nothing is drawn.
    void measure(const TextDrawRequest& request, float& width, float& height);
    void endFrame(long long frame, long long keepFrames = 300);
    size_t cachedCount() const { return cache_.size(); }

    // Quantises a pixel scale so a text being scaled by a tween is not laid
    // out again every frame.
    static float scaleStep(float pixelScale);

private:
    DrawDevice& device_;
    FontChain& fonts_;
    std::map<std::string, TextImage> cache_;
    long long frame_ = 0;
};

} // namespace QuillHost
