#include "host/sdl/SceneRenderer.h"

#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/ScrollView.h"
#include "host/Text.h"
#include "host/sdl/SdlText.h"
#include "host/sdl/SpriteGenerator.h"
#include "host/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color toSdl(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Half a texel in from each edge: sampling exactly on the edge reads past
// the picture in some renderers (the software one among them).
void insetUV(SDL_Texture* texture, float& u0, float& v0, float& u1, float& v1) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
    float du = 0.5f / float(w), dv = 0.5f / float(h);
    auto in = [](float v, float lo, float hi) { return std::clamp(v, lo, hi); };
    u0 = in(u0, du, 1.f - du);
    u1 = in(u1, du, 1.f - du);
    v0 = in(v0, dv, 1.f - dv);
    v1 = in(v1, dv, 1.f - dv);
}

const Camera* mainCamera(const Host& host) {
    for (SceneObject* o : host.findAllWithTag("MainCamera"))
        if (const Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextureCache& textures, SdlText& text)
    : renderer_(renderer), textures_(textures), text_(text) {}

SceneRenderer::~SceneRenderer() = default;

Color SceneRenderer::background(const Host& host) const {
    if (const Camera* c = mainCamera(host)) return c->backgroundColor;
    return Color(0.07f, 0.05f, 0.04f);
}

void SceneRenderer::draw(const Host& host, Vector2 logicalSize, Vector2 targetSize) {
    logical_ = logicalSize;
    scale_ = logicalSize.x > 0.f ? targetSize.x / logicalSize.x : 1.f;
    quads_ = 0;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Mapping screen;
    Mapping world;
    world.camera = mainCamera(host);
    for (SceneObject* root : host.rootsInDrawOrder()) {
        if (!root->activeInHierarchy()) continue;
        drawObject(*root, root->getComponent<Canvas>() ? screen : world);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::drawObject(const SceneObject& object, const Mapping& map) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    bool clipped = false;
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            drawImage(*image, object, map);
        } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
            drawText(*text, object, map);
        } else if (dynamic_cast<const ScrollView*>(c.get()) && !clipped && object.rectTransform()) {
            pushClip(object, map);
            clipped = true;
        }
    }
    for (SceneObject* child : object.children()) drawObject(*child, map);
    if (clipped) popClip();
}

Vector2 SceneRenderer::toPixels(Vector3 world, const Mapping& map) const {
    Vector3 s = map.camera ? map.camera->worldToScreenPoint(world) : world;
    return {s.x * scale_, (logical_.y - s.y) * scale_};
}

float SceneRenderer::pixelsPerUnit(const SceneObject& object, const Mapping& map) const {
    const Matrix4& m = object.localToWorld();
    float sx = m.transformVector({1.f, 0.f, 0.f}).xy().length();
    float sy = m.transformVector({0.f, 1.f, 0.f}).xy().length();
    float k = std::max(sx, sy);
    if (map.camera) k *= map.camera->pixelsPerUnit();
    return std::max(k * scale_, 0.01f);
}

void SceneRenderer::quad(SDL_Texture* texture, const Matrix4& m, const Mapping& map, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1, Color colour) {
    SDL_Color c = toSdl(colour);
    if (c.a == 0) return;
    insetUV(texture, u0, v0, u1, v1);
    // Corners in pixels; local y grows upwards, texture v downwards.
    Vector2 ll = toPixels(m.transformPoint({x0, y0, 0.f}), map);
    Vector2 ul = toPixels(m.transformPoint({x0, y1, 0.f}), map);
    Vector2 ur = toPixels(m.transformPoint({x1, y1, 0.f}), map);
    Vector2 lr = toPixels(m.transformPoint({x1, y0, 0.f}), map);
    if (copyRectangle(texture, ll, ul, ur, lr, u0, v0, u1, v1, c)) {
        ++quads_;
        return;
    }
    // Large quads are cut into tiles: the software renderer mishandles
    // (and can crash on) very large textured triangles.
    float span = std::max({Vector2::distance(ul, ur), Vector2::distance(ul, ll), 1.f});
    int n = std::clamp(int(std::ceil(span / 256.f)), 1, 16);
    verts_.clear();
    indices_.clear();
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float s = float(i) / float(n), t = float(j) / float(n);
            Vector2 top = Vector2::lerp(ul, ur, s), bottom = Vector2::lerp(ll, lr, s);
            Vector2 p = Vector2::lerp(top, bottom, t);
            verts_.push_back(SDL_Vertex{{p.x, p.y}, c, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, d = a + n + 1, e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    SDL_RenderGeometry(renderer_, texture, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()));
    ++quads_;
}

bool SceneRenderer::copyRectangle(SDL_Texture* texture, Vector2 ll, Vector2 ul, Vector2 ur, Vector2 lr, float u0,
                                  float v0, float u1, float v1, SDL_Color c) {
    // A rectangle turned about its centre (and not mirrored) is a plain
    // copy, which every renderer does fastest, the software one by far.
    Vector2 top = ur - ul, side = ll - ul;
    float w = top.length(), h = side.length();
    if (!texture || w < 0.5f || h < 0.5f) return false;
    float dot = top.x * side.x + top.y * side.y;
    float cross = top.x * side.y - top.y * side.x;
    if (std::fabs(dot) > 1e-3f * w * h || cross <= 0.f) return false;
    if (Vector2::distance(ul + top + side, lr) > 0.05f) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    Vector2 centre = (ul + lr) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_Rect src{int(std::lround(u0 * float(tw) - 0.5f)), int(std::lround(v0 * float(th) - 0.5f)), 0, 0};
    src.w = std::max(1, int(std::lround(u1 * float(tw) + 0.5f)) - src.x);
    src.h = std::max(1, int(std::lround(v1 * float(th) + 0.5f)) - src.y);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    double angle = std::atan2(double(top.y), double(top.x)) * 180.0 / 3.14159265358979;
    if (std::fabs(angle) < 0.01)
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SceneRenderer::radialFill(SDL_Texture* texture, const Matrix4& m, const Mapping& map, float x0, float y0, float x1,
                               float y1, float fill, Color colour) {
    // A clock hand sweeping clockwise from twelve o'clock.
    if (fill <= 0.f) return;
    SDL_Color c = toSdl(colour);
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    float ua = 0.f, va = 0.f, ub = 1.f, vb = 1.f;
    insetUV(texture, ua, va, ub, vb);
    auto vertex = [&](float x, float y) {
        Vector2 p = toPixels(m.transformPoint({x, y, 0.f}), map);
        float u = std::clamp((x - x0) / (x1 - x0), ua, ub), v = std::clamp(1.f - (y - y0) / (y1 - y0), va, vb);
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    std::vector<SDL_Vertex> verts{vertex(cx, cy)};
    const int steps = std::max(2, int(std::ceil(fill * 48.f)));
    for (int i = 0; i <= steps; ++i) {
        float a = fill * 2.f * kPi * float(i) / float(steps);
        // Onto the rectangle's edge, so corners fill too.
        float dx = std::sin(a), dy = std::cos(a);
        float t = 1.f / std::max(std::fabs(dx), std::fabs(dy));
        verts.push_back(vertex(cx + dx * t * rx, cy + dy * t * ry));
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < int(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
    ++quads_;
}

void SceneRenderer::drawImage(const Image& image, const SceneObject& object, const Mapping& map) {
    const RectTransform* rt = object.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0.f || r.height <= 0.f) return;
    float alpha = image.effectiveAlpha();
    if (alpha < 0.004f) return;
    Color colour = image.color().withAlpha(alpha);
    const Matrix4& m = object.localToWorld();
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const CachedTexture* tex = nullptr;
    if (!image.sprite().empty()) {
        tex = textures_.sprite(image.sprite(), r.width, r.height, pixelsPerUnit(object, map));
        if (!tex) {
            // Not made yet: its paper's colour for a frame or two.
            Color c = SpriteGenerator::standInColour(image.sprite());
            if (c.a > 0.f)
                quad(textures_.white().texture, m, map, x0, y0, x1, y1, 0.f, 0.f, 1.f, 1.f,
                     Color(c.r * colour.r, c.g * colour.g, c.b * colour.b, c.a * colour.a));
            return;
        }
        float mx = r.width * tex->marginX, my = r.height * tex->marginY;
        x0 -= mx;
        x1 += mx;
        y0 -= my;
        y1 += my;
    } else if (!image.texture().empty()) {
        tex = &textures_.image(image.texture());
        if (image.preserveAspect() && tex->width > 0 && tex->height > 0) {
            float aspect = float(tex->width) / float(tex->height);
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                x0 = r.x + (r.width - w) * 0.5f;
                x1 = x0 + w;
            } else {
                float h = r.width / aspect;
                y0 = r.y + (r.height - h) * 0.5f;
                y1 = y0 + h;
            }
        }
    } else {
        tex = &textures_.white();
    }
    if (image.fillAmount() < 1.f)
        radialFill(tex->texture, m, map, x0, y0, x1, y1, image.fillAmount(), colour);
    else
        quad(tex->texture, m, map, x0, y0, x1, y1, 0.f, 0.f, 1.f, 1.f, colour);
}

void SceneRenderer::drawText(const Text& text, const SceneObject& object, const Mapping& map) {
    const RectTransform* rt = object.rectTransform();
    if (!rt || text.text().empty()) return;
    float alpha = text.effectiveAlpha();
    if (alpha < 0.004f) return;
    Rect r = rt->rect();
    TextDrawRequest req = TextDrawRequest::of(text, r.width, r.height, SdlText::scaleStep(pixelsPerUnit(object, map)));
    const TextImage* img = text_.render(req);
    if (!img) return;
    const float k = img->pixelScale;
    float left = r.x + img->offsetX / k;
    float top = r.y + r.height - img->offsetY / k;
    float right = left + float(img->width) / k;
    float bottom = top - float(img->height) / k;
    quad(img->texture, object.localToWorld(), map, left, bottom, right, top, 0.f, 0.f, 1.f, 1.f,
         Color::white().withAlpha(alpha));
}

void SceneRenderer::pushClip(const SceneObject& object, const Mapping& map) {
    auto corners = object.rectTransform()->worldCorners();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& c : corners) {
        Vector2 p = toPixels(c, map);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Clip clip{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX - std::floor(minX))),
              int(std::ceil(maxY - std::floor(minY)))};
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        int x0 = std::max(clip.x, o.x), y0 = std::max(clip.y, o.y);
        int x1 = std::min(clip.x + clip.w, o.x + o.w), y1 = std::min(clip.y + clip.h, o.y + o.h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(clip);
    SDL_Rect rect{clip.x, clip.y, std::max(1, clip.w), std::max(1, clip.h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SceneRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        const Clip& c = clips_.back();
        SDL_Rect rect{c.x, c.y, std::max(1, c.w), std::max(1, c.h)};
        SDL_RenderSetClipRect(renderer_, &rect);
    }
}

} // namespace QuillHost
