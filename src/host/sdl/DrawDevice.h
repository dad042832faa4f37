#pragma once
// What the scene drawing needs of a GPU: textures made from pixels, and
// textured, coloured quads and triangles in target pixels (top-left origin)
// with an optional clip rectangle. Two devices: SdlDrawDevice (SDL_Renderer,
// the fallback) and GlRenderer (OpenGL 3.3 core: texture atlases, one
// batch per frame).
#include "host/Vector.h"

#include <cstdint>

struct SDL_Texture;

namespace QuillHost {

// A picture on the GPU. SDL_Renderer: its own texture; GL: the renderer's
// entry for it, which says where on which atlas page (or page of its own)
// it lies now (the renderer may move it to give a page back).
struct TextureHandle {
    SDL_Texture* sdl = nullptr;
    int picture = -1;
    int width = 0, height = 0;
    // Every pixel opaque white: a flat colour, drawn without reading it.
    bool solid = false;
    explicit operator bool() const { return sdl != nullptr || picture >= 0; }
};

struct DrawColour {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// u and v within the picture, 0..1.
struct DrawVertex {
    float x = 0.f, y = 0.f;
    DrawColour colour;
    float u = 0.f, v = 0.f;
};

class DrawDevice {
public:
    virtual ~DrawDevice() = default;
    // From B, G, R, A bytes, rows top to bottom, `pitch` bytes apart; an
    // empty handle when the GPU has no room (logged).
    virtual TextureHandle upload(int width, int height, const unsigned char* bgra, int pitch) = 0;
    virtual void release(TextureHandle& texture) = 0;
    // Corners upper-left, upper-right, lower-right, lower-left, in pixels.
    virtual void quad(const TextureHandle& texture, const Vector2 corners[4], float u0, float v0, float u1, float v1,
                      DrawColour colour) = 0;
    virtual void triangles(const TextureHandle& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                           int indexCount) = 0;
    // Null: no clip.
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
    };
    virtual void setClip(const Clip* clip) = 0;
};

} // namespace QuillHost
