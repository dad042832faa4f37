/*
 * Declares a DrawDevice that passes its work to an SDL_Renderer it borrows: it neither creates nor
 * destroys the renderer, which must outlive it.
 */
#pragma once
// Drawing through SDL_Renderer: the fallback where OpenGL 3.3 is missing,
// and the software renderer of the tests and benchmarks.
#include "host/sdl/DrawDevice.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace QuillHost {

class SdlDrawDevice : public DrawDevice {
public:
    explicit SdlDrawDevice(SDL_Renderer* renderer) : renderer_(renderer) {}
    TextureHandle upload(int width, int height, const unsigned char* bgra, int pitch) override;
    void release(TextureHandle& texture) override;
    void quad(const TextureHandle& texture, const Vector2 corners[4], float u0, float v0, float u1, float v1,
              DrawColour colour) override;
    void triangles(const TextureHandle& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                   int indexCount) override;
    void setClip(const Clip* clip) override;

private:
    // Returns false, having drawn nothing, when the corners are not a rectangle it can copy; quad
    // then draws them itself.
    bool copyRectangle(SDL_Texture* texture, const Vector2 corners[4], float u0, float v0, float u1, float v1,
                       DrawColour colour);

    SDL_Renderer* renderer_;
    // Scratch kept between calls only to reuse its memory.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
};

} // namespace QuillHost
