/*
 * Walks the scene tree and turns images and texts into textured quads or triangle fans for a
 * DrawDevice. draw() first sets the frame's logical size, scale and clip stack, which toPixels,
 * pixelsPerUnit and pushClip read, and picks a Mapping for each top object that its whole subtree
 * inherits. drawObject hands components to drawImage or drawText; these get a texture suited to
 * the size on screen, work out a rectangle in local units and finish in quad or radialFill. Those
 * two put the corners through the object's matrix and then toPixels.
 */
#include "host/sdl/SceneRenderer.h"

#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/PictureRecipe.h"
#include "host/SceneObject.h"
#include "host/ScrollView.h"
#include "host/Text.h"
#include "host/sdl/SdlText.h"
#include "host/sdl/SpriteGenerator.h"
#include "host/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamping comes before the cast because an out-of-range value would wrap in a byte; 0.5 becomes
// 128.
DrawColour toBytes(Color c) {
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Half a texel in from each edge: sampling exactly on the edge reads past
// the picture in some renderers (the software one among them), and into the
// neighbour on an atlas page.
void insetUV(const TextureHandle& texture, float& u0, float& v0, float& u1, float& v1) {
    // An unknown size would divide by zero below, so the coordinates stay as given.
    if (texture.width <= 0 || texture.height <= 0) return;
    float du = 0.5f / float(texture.width), dv = 0.5f / float(texture.height);
    auto in = [](float v, float lo, float hi) { return std::clamp(v, lo, hi); };
    // For a texture 320 wide, 0 becomes 0.0015625 and 1 becomes 0.9984375. One that is a single
    // texel wide gets 0.5 for both, its centre.
    u0 = in(u0, du, 1.f - du);
    u1 = in(u1, du, 1.f - du);
    v0 = in(v0, dv, 1.f - dv);
    v1 = in(v1, dv, 1.f - dv);
}

// A picture the transform mirrors asks for its mirrored-place variant, whose
// lettering still reads once mirrored (a card in the other hand).
std::string shownSpriteName(const std::string& sprite, const Matrix4& m) {
    Vector2 x = m.transformVector({1.f, 0.f, 0.f}).xy(), y = m.transformVector({0.f, 1.f, 0.f}).xy();
    // The sign of the cross product of the two transformed axes tells handedness. Flipping x alone
    // gives (-1,0) and (0,1), so -1 and mirrored; a half turn gives (-1,0) and (0,-1), so +1 and
    // not mirrored.
    bool mirrored = x.x * y.y - x.y * y.x < 0.f;
    if (!mirrored || !sprite.starts_with(PictureBook::kSpritePrefix)) return sprite;
    return sprite + PictureBook::kShownMirroredSuffix;
}

const Camera* mainCamera(const Host& host) { return Camera::main(host); }

} // namespace

SceneRenderer::SceneRenderer(DrawDevice& device, TextureCache& textures, SdlText& text)
    : device_(device), textures_(textures), text_(text) {}

SceneRenderer::~SceneRenderer() = default;

Color SceneRenderer::background(const Host& host) const {
    if (const Camera* c = mainCamera(host)) return c->backgroundColor;
    return Color(0.07f, 0.05f, 0.04f);
}

void SceneRenderer::draw(const Host& host, Vector2 logicalSize, Vector2 targetSize) {
    logical_ = logicalSize;
    // The width alone sets the scale, and toPixels uses it for y too, so both sizes need the same
    // aspect ratio. 1920 pixels over 1280 units gives 1.5.
    scale_ = logicalSize.x > 0.f ? targetSize.x / logicalSize.x : 1.f;
    quads_ = 0;
    clips_.clear();
    device_.setClip(nullptr);
    Mapping screen;
    Mapping world;
    world.camera = mainCamera(host);
    for (SceneObject* root : host.rootsInDrawOrder()) {
        if (!root->activeInHierarchy()) continue;
        // A Canvas counts here only on the top object; one deeper in the tree keeps the mapping of
        // its root.
        drawObject(*root, root->getComponent<Canvas>() ? screen : world);
    }
    device_.setClip(nullptr);
}

// Components are drawn in list order and then the children, so a ScrollView clips the components
// listed after it and the whole subtree, but not those before it. The clip is pushed at most once
// and popped after the children, which keeps the stack balanced.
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
    // Screen y grows upwards and target y downwards, hence the flip: with a logical height of 720
    // and scale 1.5, y = 700 lands on pixel row 30.
    return {s.x * scale_, (logical_.y - s.y) * scale_};
}

// Takes the longer of the two transformed axes, so a stretched object gets enough detail in its
// larger direction: stretched 2 by 1 at scale 1.5 it gives 3. The lower bound keeps the result
// above zero for an object scaled to nothing.
float SceneRenderer::pixelsPerUnit(const SceneObject& object, const Mapping& map) const {
    const Matrix4& m = object.localToWorld();
    float sx = m.transformVector({1.f, 0.f, 0.f}).xy().length();
    float sy = m.transformVector({0.f, 1.f, 0.f}).xy().length();
    float k = std::max(sx, sy);
    if (map.camera) k *= map.camera->pixelsPerUnit();
    return std::max(k * scale_, 0.01f);
}

void SceneRenderer::quad(const TextureHandle& texture, const Matrix4& m, const Mapping& map, float x0, float y0,
                         float x1, float y1, float u0, float v0, float u1, float v1, Color colour) {
    DrawColour c = toBytes(colour);
    // An alpha that rounds to zero costs no draw call and is not counted.
    if (c.a == 0) return;
    insetUV(texture, u0, v0, u1, v1);
    // Corners in pixels; local y grows upwards, texture v downwards.
    const Vector2 corners[4] = {toPixels(m.transformPoint({x0, y1, 0.f}), map),
                                toPixels(m.transformPoint({x1, y1, 0.f}), map),
                                toPixels(m.transformPoint({x1, y0, 0.f}), map),
                                toPixels(m.transformPoint({x0, y0, 0.f}), map)};
    device_.quad(texture, corners, u0, v0, u1, v1, c);
    ++quads_;
}

// Builds a fan from the centre to points on the rectangle's edge. The rectangle must have a width
// and height above zero, since the texture coordinates divide by them; drawImage returns early on
// empty ones.
void SceneRenderer::radialFill(const TextureHandle& texture, const Matrix4& m, const Mapping& map, float x0, float y0, float x1,
                               float y1, float fill, Color colour) {
    // A clock hand sweeping clockwise from twelve o'clock.
    if (fill <= 0.f) return;
    DrawColour c = toBytes(colour);
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float rx = (x1 - x0) * 0.5f, ry = (y1 - y0) * 0.5f;
    float ua = 0.f, va = 0.f, ub = 1.f, vb = 1.f;
    insetUV(texture, ua, va, ub, vb);
    auto vertex = [&](float x, float y) {
        Vector2 p = toPixels(m.transformPoint({x, y, 0.f}), map);
        // Texture coordinates follow from the position, with v flipped because local y grows
        // upwards, so the sweep uncovers the picture without distorting it.
        float u = std::clamp((x - x0) / (x1 - x0), ua, ub), v = std::clamp(1.f - (y - y0) / (y1 - y0), va, vb);
        return DrawVertex{p.x, p.y, c, u, v};
    };
    std::vector<DrawVertex> verts{vertex(cx, cy)};
    // 48 steps make a full turn, 7.5 degrees each; a quarter fill takes 12, and a tiny one still
    // gets 2.
    const int steps = std::max(2, int(std::ceil(fill * 48.f)));
    for (int i = 0; i <= steps; ++i) {
        float a = fill * 2.f * kPi * float(i) / float(steps);
        // Onto the rectangle's edge, so corners fill too.
        float dx = std::sin(a), dy = std::cos(a);
        // Stretches the direction until its larger part is 1: at 45 degrees both are 0.707, t is
        // 1.414 and the point is the corner. The larger part is never below 0.707, so the division
        // holds.
        float t = 1.f / std::max(std::fabs(dx), std::fabs(dy));
        verts.push_back(vertex(cx + dx * t * rx, cy + dy * t * ry));
    }
    std::vector<int> idx;
    // Every triangle shares vertex 0, the centre. 12 steps give 14 vertices and 12 triangles.
    for (int i = 1; i + 1 < int(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    device_.triangles(texture, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
    ++quads_;
}

void SceneRenderer::drawImage(const Image& image, const SceneObject& object, const Mapping& map) {
    const RectTransform* rt = object.rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0.f || r.height <= 0.f) return;
    float alpha = image.effectiveAlpha();
    // Just above 1/255, so what is dropped here would hardly change a pixel.
    if (alpha < 0.004f) return;
    Color colour = image.color().withAlpha(alpha);
    const Matrix4& m = object.localToWorld();
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const CachedTexture* tex = nullptr;
    if (!image.sprite().empty()) {
        tex = textures_.sprite(shownSpriteName(image.sprite(), m), r.width, r.height, pixelsPerUnit(object, map));
        if (!tex) {
            // Not made yet: its paper's colour for a frame or two.
            Color c = SpriteGenerator::standInColour(image.sprite());
            if (c.a > 0.f)
                quad(textures_.white().texture, m, map, x0, y0, x1, y1, 0.f, 0.f, 1.f, 1.f,
                     Color(c.r * colour.r, c.g * colour.g, c.b * colour.b, c.a * colour.a));
            return;
        }
        // The margins are fractions of the rectangle by which the picture reaches past it: width
        // 200 with marginX 0.1 adds 20 units on either side.
        float mx = r.width * tex->marginX, my = r.height * tex->marginY;
        x0 -= mx;
        x1 += mx;
        y0 -= my;
        y1 += my;
    } else if (!image.texture().empty()) {
        tex = &textures_.image(image.texture());
        if (image.preserveAspect() && tex->width > 0 && tex->height > 0) {
            float aspect = float(tex->width) / float(tex->height);
            // A rectangle wider than the picture keeps its height and centres the narrower width:
            // a square picture in 200 by 100 becomes 100 wide, starting 50 in. Otherwise the width
            // stays and the height shrinks.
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
    // Dividing by the picture's own scale turns its pixels back into local units: 300 pixels at
    // scale 1.5 span 200 units. The vertical offset counts down from the rectangle's top edge.
    const float k = img->pixelScale;
    float left = r.x + img->offsetX / k;
    float top = r.y + r.height - img->offsetY / k;
    float right = left + float(img->width) / k;
    float bottom = top - float(img->height) / k;
    quad(img->texture, object.localToWorld(), map, left, bottom, right, top, 0.f, 0.f, 1.f, 1.f,
         Color::white().withAlpha(alpha));
}

// The clip is the upright box around the projected corners, so a rotated view clips to that larger
// box. The object must have a RectTransform, which drawObject checks.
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
    // Rounds outwards so partly covered pixels stay visible: 10.4 to 20.2 gives x = 10 and width
    // 11.
    DrawDevice::Clip clip{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX - std::floor(minX))),
              int(std::ceil(maxY - std::floor(minY)))};
    // A nested view can only narrow the clip around it. Without overlap the size becomes 0 rather
    // than negative, and the entry is still pushed so popClip stays matched.
    if (!clips_.empty()) {
        const DrawDevice::Clip& o = clips_.back();
        int x0 = std::max(clip.x, o.x), y0 = std::max(clip.y, o.y);
        int x1 = std::min(clip.x + clip.w, o.x + o.w), y1 = std::min(clip.y + clip.h, o.y + o.h);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(clip);
    device_.setClip(&clip);
}

void SceneRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    // Brings back the enclosing view's clip, or none at the outermost level.
    device_.setClip(clips_.empty() ? nullptr : &clips_.back());
}

} // namespace QuillHost
