/*
 * Turns textured quads and triangle lists into SDL_Renderer calls. quad first offers its corners
 * to copyRectangle, which draws a plain or turned rectangle as a texture copy; what that refuses
 * becomes a tiled mesh for SDL_RenderGeometry. quad and triangles refill the same scratch vectors,
 * so nothing in them lasts from one call to the next.
 */
#include "host/sdl/SdlDrawDevice.h"

#include "core/Debuger.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace QuillHost {

TextureHandle SdlDrawDevice::upload(int width, int height, const unsigned char* bgra, int pitch) {
    TextureHandle t;
    t.width = width;
    t.height = height;
    // ARGB8888 is what render targets and most renderers use natively.
    t.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // On failure the handle keeps its size but holds no texture. Each distinct message is logged
    // once, so a failure that repeats does not flood the log.
    if (!t.sdl) {
        static std::set<std::string> said;
        std::string why = std::string("texture could not be made: ") + SDL_GetError();
        if (said.insert(why).second) QuillFrameWork::Debuger::LogWarning(why);
        return t;
    }
    SDL_UpdateTexture(t.sdl, nullptr, bgra, pitch);
    SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.sdl, SDL_ScaleModeLinear);
    return t;
}

void SdlDrawDevice::release(TextureHandle& texture) {
    if (texture.sdl) SDL_DestroyTexture(texture.sdl);
    texture = {};
}

void SdlDrawDevice::quad(const TextureHandle& texture, const Vector2 c[4], float u0, float v0, float u1, float v1,
                         DrawColour colour) {
    if (copyRectangle(texture.sdl, c, u0, v0, u1, v1, colour)) return;
    // Large quads are cut into tiles: the software renderer mishandles
    // (and can crash on) very large textured triangles.
    const Vector2 ul = c[0], ur = c[1], lr = c[2], ll = c[3];
    // Only the top and left edges are measured. 1000 pixels give ceil(3.9) = 4 tiles a side; the
    // count stops at 16, so beyond 4096 pixels the tiles grow past 256.
    float span = std::max({Vector2::distance(ul, ur), Vector2::distance(ul, ll), 1.f});
    int n = std::clamp(int(std::ceil(span / 256.f)), 1, 16);
    SDL_Color sc{colour.r, colour.g, colour.b, colour.a};
    verts_.clear();
    indices_.clear();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float s = float(i) / float(n), t = float(j) / float(n);
            Vector2 top = Vector2::lerp(ul, ur, s), bottom = Vector2::lerp(ll, lr, s);
            Vector2 p = Vector2::lerp(top, bottom, t);
            verts_.push_back(SDL_Vertex{{p.x, p.y}, sc, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // With n = 2 the first tile has a = 0, b = 1, d = 3, e = 4, and is split along the
            // diagonal from a to e.
            int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    SDL_RenderGeometry(renderer_, texture.sdl, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
}

bool SdlDrawDevice::copyRectangle(SDL_Texture* texture, const Vector2 c[4], float u0, float v0, float u1, float v1,
                                  DrawColour colour) {
    // A rectangle turned about its centre (and not mirrored) is a plain
    // copy, which every renderer does fastest, the software one by far.
    const Vector2 ul = c[0], ur = c[1], lr = c[2], ll = c[3];
    Vector2 top = ur - ul, side = ll - ul;
    float w = top.length(), h = side.length();
    if (!texture || w < 0.5f || h < 0.5f) return false;
    float dot = top.x * side.x + top.y * side.y;
    float cross = top.x * side.y - top.y * side.x;
    // Dot over w * h is the cosine of the corner angle, so the limit works the same at any size.
    // With y down, top (100, 0) and side (0, 50) give a cross of 5000; a mirrored quad gives a
    // negative one and goes to the mesh.
    if (std::fabs(dot) > 1e-3f * w * h || cross <= 0.f) return false;
    if (Vector2::distance(ul + top + side, lr) > 0.05f) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    Vector2 centre = (ul + lr) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Texture coordinates are read as texel centres, so each edge moves out half a texel: at width
    // 64, u0 = 0.5/64 and u1 = 63.5/64 give x = 0 and w = 64.
    SDL_Rect src{int(std::lround(u0 * float(tw) - 0.5f)), int(std::lround(v0 * float(th) - 0.5f)), 0, 0};
    src.w = std::max(1, int(std::lround(u1 * float(tw) + 0.5f)) - src.x);
    src.h = std::max(1, int(std::lround(v1 * float(th) + 0.5f)) - src.y);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    // Degrees, clockwise with y down, as SDL expects: a top edge of (0, 10) gives 90.
    double angle = std::atan2(double(top.y), double(top.x)) * 180.0 / 3.14159265358979;
    if (std::fabs(angle) < 0.01)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    // SDL keeps the tint with the texture, so it is put back to neutral after the copy.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlDrawDevice::triangles(const TextureHandle& texture, const DrawVertex* v, int vertexCount, const int* indices,
                              int indexCount) {
    verts_.resize(size_t(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
        verts_[size_t(i)] = SDL_Vertex{{v[i].x, v[i].y}, {v[i].colour.r, v[i].colour.g, v[i].colour.b, v[i].colour.a},
                                       {v[i].u, v[i].v}};
    SDL_RenderGeometry(renderer_, texture.sdl, verts_.data(), vertexCount, indices, indexCount);
}

void SdlDrawDevice::setClip(const Clip* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // A clip with no width or height still lets one pixel through: 0 x 5 becomes 1 x 5.
    SDL_Rect rect{clip->x, clip->y, std::max(1, clip->w), std::max(1, clip->h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

} // namespace QuillHost
