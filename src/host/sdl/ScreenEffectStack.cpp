/*
 * Copies a rendered scene to the screen and imitates post-processing with SDL blend modes, tinted
 * meshes and small textures, as no shaders are used. The caller draws into the texture from
 * sceneTarget and then hands it to present; sceneTarget must come first, because the size it
 * stores is used for the mesh and the bloom. present turns colour grading into a tint, draws the
 * scene through the mesh or as a plain copy, and drawAfterMesh lays the remaining effects on top.
 * Helper textures are made when first needed and kept for later frames, and note() logs a missing
 * effect once.
 */
#include "host/sdl/ScreenEffectStack.h"

#include "host/PostProcessVolume.h"
#include "host/sdl/SpriteNoise.h"
#include "host/sdl/TextureCache.h"
#include "core/Debuger.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamping first matters to callers that pass gains above 1, which would otherwise wrap to a dark
// value.
Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
Uint8 byteOf(float v) { return byte(v); }

} // namespace

ScreenEffectStack::ScreenEffectStack(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), mesh_(textures) {
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    // Colour becomes destination minus source, while the destination's alpha is kept. Setting the
    // mode is the test itself: SDL returns non-zero when the renderer cannot do it.
    SDL_BlendMode subtract = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                                        SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDFACTOR_ZERO,
                                                        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    subtractSupported_ = SDL_SetRenderDrawBlendMode(renderer_, subtract) == 0;
    // Puts ordinary blending back, so the probe leaves no trace in later fills.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL_DestroyRenderer frees its textures as well, so this object has to go before the renderer
// does.
ScreenEffectStack::~ScreenEffectStack() {
    for (SDL_Texture* t : {scene_, bloomA_, bloomB_, vignette_})
        if (t) SDL_DestroyTexture(t);
    for (SDL_Texture* t : grain_)
        if (t) SDL_DestroyTexture(t);
}

void ScreenEffectStack::note(const std::string& effect, const std::string& text) {
    // The effect name alone is the key: a second message under the same name is dropped even if
    // its text differs, which keeps per-frame calls from flooding the log.
    if (noted_.insert(effect).second) Debuger::Log("screen effects: " + effect + ": " + text);
}

// Makes t a render target of the wanted size, keeping the current one if it already fits. On a
// size change the old texture is destroyed, and its contents with it; if creation then fails, t is
// null, so nothing is left to be freed twice.
bool ScreenEffectStack::ensureTarget(SDL_Texture*& t, int w, int h) {
    // SDL refuses textures of size zero, and the bloom's divisions reach zero for a small scene.
    w = std::max(1, w);
    h = std::max(1, h);
    if (t) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        if (tw == w && th == h) return true;
        SDL_DestroyTexture(t);
    }
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    // Linear filtering is what softens the bloom pictures when they are scaled down and up.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return true;
}

// A null result tells the caller to draw the scene straight to the screen, without present.
SDL_Texture* ScreenEffectStack::sceneTarget(int width, int height) {
    if (!targetsSupported_) {
        note("all", "this renderer has no render targets; the scene is drawn without screen effects");
        return nullptr;
    }
    if (!ensureTarget(scene_, width, height)) {
        // One failure switches targets off for good, so creation is not tried again each frame.
        targetsSupported_ = false;
        note("all", std::string("the scene picture could not be made (") + SDL_GetError() +
                        "); the scene is drawn without screen effects");
        return nullptr;
    }
    sceneW_ = width;
    sceneH_ = height;
    return scene_;
}

void ScreenEffectStack::buildMesh(const SDL_Rect& view, const PostProcessProfile* p, float weight) {
    // The mesh reports what it has to leave out through note(), so its messages are also logged
    // once per effect.
    mesh_.build({view.x, view.y, view.w, view.h}, sceneW_, sceneH_, p, weight, !software_,
                [this](const std::string& effect, const std::string& text) { note(effect, text); });
}

// Draws the scene through the mesh, with the tint as vertex colour. The mesh holds separate
// texture coordinates for red, green and blue, which is how chromatic aberration shifts the
// channels apart.
void ScreenEffectStack::drawMesh(SDL_Texture* texture, Tint ch, int blendMode) {
    const std::vector<int>& indices = EffectMesh::indices();
    // The texture coordinates of the channel that carries the colour.
    size_t channel = 1;
    // A tint with a single non-zero part uses that channel's coordinates; a mixed one uses
    // green's. {0.8, 0, 0} picks channel 0, {1, 1, 1} picks channel 1.
    if (ch.r > 0.f && ch.g == 0.f && ch.b == 0.f) channel = 0;
    if (ch.b > 0.f && ch.r == 0.f && ch.g == 0.f) channel = 2;
    std::vector<SDL_Vertex> verts(mesh_.x().size());
    SDL_Color colour{byte(ch.r), byte(ch.g), byte(ch.b), 255};
    for (size_t k = 0; k < verts.size(); ++k)
        verts[k] = SDL_Vertex{{mesh_.x()[k], mesh_.y()[k]}, colour, {mesh_.u(int(channel))[k], mesh_.v(int(channel))[k]}};
    SDL_SetTextureBlendMode(texture, SDL_BlendMode(blendMode));
    if (SDL_RenderGeometry(renderer_, texture, verts.data(), int(verts.size()), indices.data(), int(indices.size())) != 0)
        note("mesh", std::string("the renderer cannot draw meshes (") + SDL_GetError() +
                         "); lens distortion, refraction and chromatic aberration are skipped");
}

// Reduces the grading to one gain per channel, where 1 changes nothing. Gains may exceed 1;
// present splits them, because a vertex colour cannot brighten.
ScreenEffectStack::Tint ScreenEffectStack::gradingTint(const PostProcessProfile& p, float weight) {
    const ColorGradingSettings& g = p.colorGrading;
    Tint t;
    if (!g.active) return t;
    float temp = std::clamp(g.temperature, -100.f, 100.f) / 100.f;
    float tint = std::clamp(g.tint, -100.f, 100.f) / 100.f;
    // Full warmth, 100, gives red 1.1 and blue 0.82; a tint of 100 lowers green to 0.92.
    t.r *= 1.f + 0.1f * temp;
    t.b *= 1.f - 0.18f * temp;
    t.g *= 1.f - 0.08f * tint;
    if (g.colorFilterOn) {
        t.r *= g.colorFilter.r;
        t.g *= g.colorFilter.g;
        t.b *= g.colorFilter.b;
    }
    // Exposure counts in stops: 1 doubles the light, and the clamp limits the gain to between 1/16
    // and 16.
    float exposure = std::exp2(std::clamp(g.postExposure, -4.f, 4.f));
    // The mixer's own channel counts fully; what it takes from the other
    // channels can only be drawn as a gain (warm scenes: red feeds most).
    auto mixGain = [](Vector3 row, int own) {
        // Mixer rows are percentages: (100, 0, 0) for red gives 1, while (80, 20, 0) gives (80 +
        // 12) / 100 = 0.92.
        float ownPart = own == 0 ? row.x : (own == 1 ? row.y : row.z);
        float others = row.x + row.y + row.z - ownPart;
        return (ownPart + 0.6f * others) / 100.f;
    };
    bool mixed = g.mixerRed.y != 0.f || g.mixerRed.z != 0.f || g.mixerGreen.x != 0.f || g.mixerGreen.z != 0.f ||
                 g.mixerBlue.x != 0.f || g.mixerBlue.y != 0.f;
    if (mixed) note("channel mixer", "inputs from other channels are drawn as channel gains");
    if (g.saturation != 0.f || g.contrast != 0.f)
        note("saturation and contrast", "not possible without shaders; skipped");
    t.r *= exposure * mixGain(g.mixerRed, 0);
    t.g *= exposure * mixGain(g.mixerGreen, 1);
    t.b *= exposure * mixGain(g.mixerBlue, 2);
    // The weight fades between no change and the full gain: 1.2 at weight 0.5 becomes 1.1.
    t.r = 1.f + (t.r - 1.f) * weight;
    t.g = 1.f + (t.g - 1.f) * weight;
    t.b = 1.f + (t.b - 1.f) * weight;
    return t;
}

// Shrinks the scene to an eighth, subtracts the threshold, passes it through a sixteenth and back
// to blur it, then adds the result over the view. A 1280 by 720 scene goes through 160 by 90 and
// 80 by 45.
void ScreenEffectStack::drawBloom(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile& p, float weight) {
    const BloomSettings& b = p.bloom;
    float intensity = b.intensity * weight;
    if (intensity <= 0.001f) return;
    // Remembered because the passes below switch targets; the final copy must land where the
    // caller was drawing.
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    if (!ensureTarget(bloomA_, sceneW_ / 8, sceneH_ / 8) || !ensureTarget(bloomB_, sceneW_ / 16, sceneH_ / 16)) {
        note("bloom", "no room for its pictures; skipped");
        return;
    }
    SDL_SetTextureBlendMode(scene, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, bloomA_);
    SDL_RenderCopy(renderer_, scene, nullptr, nullptr);
    // Only what is brighter than the threshold glows.
    float cut = std::clamp(b.threshold - b.softKnee * 0.5f, 0.f, 0.95f) * 0.7f;
    // Threshold 1 with softKnee 0.5 gives 0.75 * 0.7 = 0.525. A channel at 0.6 keeps 0.075 and
    // anything darker than the cut ends at 0, so a cut of 0 needs no subtraction.
    if (cut > 0.f) {
        if (subtractSupported_) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_ComposeCustomBlendMode(
                                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
            SDL_SetRenderDrawColor(renderer_, byte(cut), byte(cut), byte(cut), 255);
            SDL_RenderFillRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            note("bloom threshold", "this renderer cannot subtract; the whole picture glows, more softly");
            intensity *= 0.5f;
        }
    }
    // The previous frame left this texture on additive blending, which would add to bloomB_'s old
    // contents instead of replacing them.
    SDL_SetTextureBlendMode(bloomA_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, bloomB_);
    SDL_RenderCopy(renderer_, bloomA_, nullptr, nullptr);
    SDL_SetTextureBlendMode(bloomB_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, bloomA_);
    SDL_RenderCopy(renderer_, bloomB_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, screen);
    SDL_SetTextureBlendMode(bloomA_, SDL_BLENDMODE_ADD);
    // A strength above 1 has no further effect, as a colour mod can only scale down.
    float k = std::clamp(intensity, 0.f, 1.f);
    SDL_SetTextureColorMod(bloomA_, byte(b.color.r * k), byte(b.color.g * k), byte(b.color.b * k));
    SDL_RenderCopy(renderer_, bloomA_, nullptr, &view);
    // The colour mod stays on the texture until changed, so it is reset after the copy.
    SDL_SetTextureColorMod(bloomA_, 255, 255, 255);
}

float ScreenEffectStack::transitionOpacity(const TransitionSettings& t) {
    // Never quite opaque: the table shows through the deepest point.
    constexpr float kDeepest = 0.75f;
    // The lower bound on the duration avoids a division by zero, and progress past the end holds
    // at 1, where the sine is back to about zero.
    float share = std::clamp(t.progress / std::max(t.duration, 0.01f), 0.f, 1.f);
    // Half a sine wave: halfway gives 0.75, a quarter of the way about 0.53, and both ends about
    // 0.
    return std::sin(kPi * share) * kDeepest;
}

// Returns how much of the scene survives at a point: 1 leaves it alone, 0 gives the full vignette
// colour. With intensity 0.5, smoothness 0.2, roundness 1 and aspect 1, a point 0.4 to the side of
// the centre gives 0.4 * 1.5 = 0.6, then 1 - 0.36 = 0.64.
float ScreenEffectStack::vignetteFactor(float u, float v, const VignetteSettings& s, float weight, float aspect) {
    const float k = std::clamp(s.intensity * weight, 0.f, 1.f) * 3.f;
    const float smooth = std::clamp(s.smoothness, 0.01f, 1.f) * 5.f;
    const float round = std::clamp(s.roundness, 0.f, 1.f);
    // Roundness 1 gives power 1 and a round shape. Roundness 0 gives power 6, which keeps small
    // distances near zero and so makes the clear area boxy.
    const float power = (1.f - round) * 6.f + round;
    // Roundness also brings in the aspect ratio, so the shape is a circle on a wide screen rather
    // than an ellipse.
    float dx = std::fabs(u - s.center.x) * k * (1.f + (aspect - 1.f) * round);
    float dy = std::fabs(v - s.center.y) * k;
    dx = std::pow(std::clamp(dx, 0.f, 1.f), power);
    dy = std::pow(std::clamp(dy, 0.f, 1.f), power);
    return std::pow(std::clamp(1.f - (dx * dx + dy * dy), 0.f, 1.f), smooth);
}

void ScreenEffectStack::drawVignette(const SDL_Rect& view, const PostProcessProfile& p, float weight) {
    const VignetteSettings& s = p.vignette;
    if (s.intensity * weight <= 0.001f) return;
    std::array<float, 8> key{s.intensity * weight, s.smoothness, s.roundness, s.center.x, s.center.y,
                             s.color.r, s.color.g, s.color.b};
    const int w = 320, h = 180;
    // The mask is computed pixel by pixel on the CPU, so it is rebuilt only when missing or when a
    // value in the key moves by 5e-4 or more. Weight enters through the intensity, so a fade does
    // rebuild it.
    bool same = vignette_ != nullptr;
    for (size_t i = 0; i < key.size(); ++i) same = same && std::fabs(key[i] - vignetteKey_[i]) < 5e-4f;
    if (!same) {
        vignetteKey_ = key;
        if (!vignette_) {
            vignette_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!vignette_) {
                note("vignette", "no room for its mask; skipped");
                return;
            }
            SDL_SetTextureScaleMode(vignette_, SDL_ScaleModeLinear);
        }
        std::vector<unsigned char> px(size_t(w) * h * 4);
        const float aspect = float(view.w) / float(std::max(1, view.h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Samples at pixel centres, with v growing upwards while rows run down, so the top
                // row has v near 1.
                float u = (float(x) + 0.5f) / float(w), v = 1.f - (float(y) + 0.5f) / float(h);
                float f = vignetteFactor(u, v, s, weight, aspect);
                unsigned char* q = &px[(size_t(y) * w + size_t(x)) * 4];
                // The mask is multiplied into the picture: f = 1 writes white, which changes
                // nothing, and f = 0 writes the vignette colour itself.
                q[0] = byte(s.color.r + (1.f - s.color.r) * f);
                q[1] = byte(s.color.g + (1.f - s.color.g) * f);
                q[2] = byte(s.color.b + (1.f - s.color.b) * f);
                q[3] = 255;
            }
        SDL_UpdateTexture(vignette_, nullptr, px.data(), w * 4);
    }
    SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_MOD);
    SDL_RenderCopy(renderer_, vignette_, nullptr, &view);
}

void ScreenEffectStack::drawGrain(const SDL_Rect& view, const PostProcessProfile& p, float weight) {
    const FilmGrainSettings& g = p.filmGrain;
    // The same strength as the shader's grain: at intensity 1 a sixth lighter or darker.
    float intensity = std::clamp(g.intensity * weight, 0.f, 1.f) * 0.35f;
    if (intensity <= 0.001f) return;
    float pixel = std::max(1.f, g.pixelSize);
    int gw = std::clamp(int(float(view.w) / pixel), 16, 960);
    int gh = std::clamp(int(float(view.h) / pixel), 9, 540);
    // The four grain pictures share one size, so a change drops them all and each is made again
    // when next picked.
    if (gw != grainW_ || gh != grainH_) {
        for (SDL_Texture*& t : grain_)
            if (t) {
                SDL_DestroyTexture(t);
                t = nullptr;
            }
        grainW_ = gw;
        grainH_ = gh;
    }
    // Picks one of 16 looks out of four pictures and four flips: random 0.7 gives 11, so picture 3
    // with flip 2, which is vertical.
    int which = std::clamp(int(std::fmod(std::fabs(g.random), 1.f) * 16.f), 0, 15);
    SDL_Texture*& tex = grain_[size_t(which % 4)];
    if (!tex) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, gw, gh);
        if (!tex) {
            note("film grain", "no room for its pictures; skipped");
            return;
        }
        SpriteNoise n(SpriteNoise::seedOf("grain") + uint64_t(which % 4));
        std::vector<unsigned char> px(size_t(gw) * gh * 4);
        for (size_t i = 0; i < size_t(gw) * size_t(gh); ++i) {
            // Roughly bell-shaped: the mean of three draws.
            float v = (n.uniform() + n.uniform() + n.uniform()) / 3.f - 0.5f;
            // Lighter or darker is a white or black pixel, and the distance from the mean becomes
            // its alpha: v = 0.1 gives 0.3, and beyond a third it is full.
            unsigned char c = v > 0.f ? 255 : 0;
            px[i * 4 + 0] = px[i * 4 + 1] = px[i * 4 + 2] = c;
            px[i * 4 + 3] = byte(std::fabs(v) * 3.f);
        }
        SDL_UpdateTexture(tex, nullptr, px.data(), gw * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    // Strength is applied at draw time, so changing the intensity does not rebuild the noise.
    SDL_SetTextureAlphaMod(tex, byte(intensity));
    int flip = (which / 4) & 3;
    SDL_RenderCopyEx(renderer_, tex, nullptr, &view, 0.0, nullptr, SDL_RendererFlip(flip));
}

void ScreenEffectStack::drawPicture(const std::string& path, const SDL_Rect& view, float alpha) {
    if (alpha <= 0.001f) return;
    // A picture that is not present is skipped without a note.
    if (const CachedTexture* t = textures_.imageIfPresent(path)) {
        SDL_SetTextureBlendMode(t->texture.sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t->texture.sdl, byte(alpha));
        SDL_RenderCopy(renderer_, t->texture.sdl, nullptr, &view);
        // The texture belongs to the cache, so its alpha is restored for whoever draws it next.
        SDL_SetTextureAlphaMod(t->texture.sdl, 255);
    }
}

void ScreenEffectStack::present(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile* profile,
                                float weight) {
    weight = std::clamp(weight, 0.f, 1.f);
    // No profile and zero weight are treated alike from here on: a null p means the scene is drawn
    // without effects.
    const PostProcessProfile* p = profile && weight > 0.f ? profile : nullptr;
    Tint tint = p ? gradingTint(*p, weight) : Tint{};
    // A colour mod or vertex colour can only darken, so a gain of 1.3 is drawn as 1.0 plus an
    // additive pass of 0.3. That pass is limited to 1 as well, so the gain tops out at 2.
    Tint base{std::min(tint.r, 1.f), std::min(tint.g, 1.f), std::min(tint.b, 1.f)};
    Tint extra{std::max(0.f, tint.r - 1.f), std::max(0.f, tint.g - 1.f), std::max(0.f, tint.b - 1.f)};
    if (software_) {
        // A plain copy (tinted); the mesh passes are skipped (buildMesh notes them).
        buildMesh(view, p, weight);
        SDL_SetTextureBlendMode(scene, SDL_BLENDMODE_NONE);
        // Only the darkening part of the tint is applied on this path.
        SDL_SetTextureColorMod(scene, byteOf(base.r), byteOf(base.g), byteOf(base.b));
        SDL_RenderCopy(renderer_, scene, nullptr, &view);
        SDL_SetTextureColorMod(scene, 255, 255, 255);
        drawAfterMesh(scene, view, p, weight);
        return;
    }
    buildMesh(view, p, weight);
    if (mesh_.chromatic()) {
        // The first pass overwrites the view and the other two add to it, so their order matters;
        // together the three channels rebuild the full colour.
        drawMesh(scene, {base.r, 0.f, 0.f}, SDL_BLENDMODE_NONE);
        drawMesh(scene, {0.f, base.g, 0.f}, SDL_BLENDMODE_ADD);
        drawMesh(scene, {0.f, 0.f, base.b}, SDL_BLENDMODE_ADD);
    } else {
        drawMesh(scene, base, SDL_BLENDMODE_NONE);
    }
    if (extra.r + extra.g + extra.b > 0.01f) drawMesh(scene, extra, SDL_BLENDMODE_ADD);
    drawAfterMesh(scene, view, p, weight);
}

// The order is that of the layers: bloom adds light before the vignette darkens the edges, grain
// and overlay lie over both, and the transition comes last so that it covers everything.
void ScreenEffectStack::drawAfterMesh(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile* p, float weight) {
    if (!p) return;
    if (p->bloom.active && software_) note("bloom", "too slow for the software renderer; skipped");
    else if (p->bloom.active) drawBloom(scene, view, *p, weight);
    if (p->vignette.active) drawVignette(view, *p, weight);
    if (p->filmGrain.active) drawGrain(view, *p, weight);
    if (p->overlay.active) drawPicture("PostResource/" + p->overlay.texture, view, p->overlay.intensity * weight);
    if (p->transition.active) {
        // A dip through the gradient picture (or black) over one second.
        float a = transitionOpacity(p->transition) * weight;
        // Looked up here first because drawPicture does nothing for an absent picture; this way
        // the transition falls back to black instead of vanishing.
        const CachedTexture* t =
            p->transition.gradientTexture.empty() ? nullptr
                                                  : textures_.imageIfPresent("PostResource/" + p->transition.gradientTexture);
        if (t) {
            drawPicture("PostResource/" + p->transition.gradientTexture, view, a);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, byte(a));
            SDL_RenderFillRect(renderer_, &view);
        }
    }
}

} // namespace QuillHost
