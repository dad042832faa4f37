/*
 * Works out where each colour channel reads the scene at the corners of a fixed grid. Building
 * runs the lens, refraction and chromatic steps in that order per corner and leaves the results in
 * member arrays. The triangle list and the warp picture count corners in the same row-by-row
 * order. The warp picture is made from those arrays, so building must come first.
 */
#include "host/sdl/EffectMesh.h"

#include "host/PostProcessVolume.h"
#include "host/sdl/ScreenEffectStack.h"
#include "host/sdl/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;

struct UV {
    float u, v;
};

// Lens distortion in texture space with y up, as post-processing stacks
// usually define it: positive intensity bulges the middle out.
UV lensDistort(UV uv, const LensDistortionSettings& s, float weight) {
    float intensity = s.intensity * weight;
    if (std::fabs(intensity) < 0.01f && std::fabs(s.scale - 1.f) < 1e-4f) return uv;
    float amount = 1.6f * std::max(std::fabs(intensity), 1.f);
    float theta = std::min(160.f, amount) * kPi / 180.f;
    float sigma = 2.f * std::tan(theta * 0.5f);
    float px = intensity >= 0.f ? theta : 1.f / theta;
    float invScale = 1.f / std::clamp(s.scale, 0.01f, 5.f);
    uv.u = (uv.u - 0.5f) * invScale + 0.5f;
    uv.v = (uv.v - 0.5f) * invScale + 0.5f;
    float rx = std::max(s.intensityX, 1e-4f) * (uv.u - 0.5f - s.centerX);
    float ry = std::max(s.intensityY, 1e-4f) * (uv.v - 0.5f - s.centerY);
    float ru = std::sqrt(rx * rx + ry * ry);
    // At the centre the division by ru below would be by zero.
    if (ru < 1e-5f || std::fabs(intensity) < 0.01f) return uv;
    // Both formulas give k = 1 at radius 0.5, so that circle stays put while the rest moves. For
    // intensity 50, theta is 80 degrees and k = tan(40 degrees) / (0.5 * 2 * tan(40 degrees)).
    float k;
    if (intensity > 0.f)
        k = std::tan(ru * px) / (ru * sigma);
    else
        k = (1.f / ru) * px * std::atan(ru * sigma);
    uv.u += rx * (k - 1.f);
    uv.v += ry * (k - 1.f);
    return uv;
}

} // namespace

const std::vector<int>& EffectMesh::indices() {
    static const std::vector<int> list = [] {
        std::vector<int> out;
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                // Cell 0 has corners 0, 1, 49 and 50 and gives the triangles 0 1 50 and 0 50 49.
                int a = j * (kColumns + 1) + i, b = a + 1, c = a + kColumns + 1, d = c + 1;
                out.insert(out.end(), {a, b, d, a, d, c});
            }
        return out;
    }();
    return list;
}

const std::vector<unsigned char>* EffectMesh::refractionMap(const std::string& path, int& w, int& h) {
    // A failed load is remembered too, so a missing picture is not read again on each build. The
    // pointer returned refers to the member buffer, which the next new path overwrites.
    if (path != refractionPath_) {
        refractionPath_ = path;
        refractionPixels_.clear();
        refractionLoaded_ = !path.empty() && textures_.loadPixels(path, refractionW_, refractionH_, refractionPixels_);
    }
    w = refractionW_;
    h = refractionH_;
    return refractionLoaded_ ? &refractionPixels_ : nullptr;
}

void EffectMesh::build(const View& view, int sceneW, int sceneH, const PostProcessProfile* p, float weight,
                       bool distortion, const Note& note) {
    const int cols = kColumns, rows = kRows;
    const size_t n = size_t(cols + 1) * size_t(rows + 1);
    posX_.resize(n);
    posY_.resize(n);
    for (auto& t : texU_) t.resize(n);
    for (auto& t : texV_) t.resize(n);
    // Half a texel in from the edges (see SceneRenderer).
    const float du = 0.5f / float(std::max(1, sceneW)), dv = 0.5f / float(std::max(1, sceneH));
    bool lens = p && p->lensDistortion.active;
    bool refraction = p && p->refraction.active && p->refraction.amount > 0.f;
    chromatic_ = p && p->chromaticAberration.active && p->chromaticAberration.intensity * weight > 0.001f;
    chromaticAmount_ = 0.f;
    if (!distortion) {
        if (lens) note("lens distortion", "too slow for the software renderer; skipped");
        if (refraction) note("refraction", "too slow for the software renderer; skipped");
        if (chromatic_) note("chromatic aberration", "too slow for the software renderer; skipped");
        lens = refraction = chromatic_ = false;
    }
    // Intensity 1 at full weight gives 0.025. At a corner of the undistorted picture cx and cy are
    // 1 or -1 and d2 is 2, so blue shifts by 0.05 and green by 0.025.
    if (chromatic_) chromaticAmount_ = p->chromaticAberration.intensity * weight * 0.05f * 0.5f;
    int rw = 0, rh = 0;
    const std::vector<unsigned char>* map = refraction ? refractionMap("PostResource/" + p->refraction.texture, rw, rh)
                                                       : nullptr;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            size_t k = size_t(j) * size_t(cols + 1) + size_t(i);
            float u = float(i) / float(cols), v = float(j) / float(rows);
            posX_[k] = float(view.x) + u * float(view.w);
            posY_[k] = float(view.y) + v * float(view.h);
            UV uv{u, 1.f - v}; // y up for the effect maths
            if (lens) uv = lensDistort(uv, p->lensDistortion, weight);
            if (map) {
                // At the last column u is 1 and u * rw is one past the picture: width 256 gives
                // 256, held to 255.
                int mx = std::clamp(int(u * float(rw)), 0, rw - 1), my = std::clamp(int(v * float(rh)), 0, rh - 1);
                const unsigned char* px = &(*map)[(size_t(my) * size_t(rw) + size_t(mx)) * 4];
                float amount = std::clamp(p->refraction.amount, 0.f, 1.f) * weight * 0.04f;
                // A byte near 128 means no shift; 255 at full amount and weight moves the
                // coordinate by 0.02.
                uv.u += (float(px[0]) / 255.f - 0.5f) * amount;
                uv.v += (float(px[1]) / 255.f - 0.5f) * amount;
            }
            float shiftU = 0.f, shiftV = 0.f;
            if (chromatic_) {
                // Colours part towards the edges, more the farther out.
                float cx = uv.u * 2.f - 1.f, cy = uv.v * 2.f - 1.f;
                float d2 = cx * cx + cy * cy;
                shiftU = cx * d2 * chromaticAmount_;
                shiftV = cy * d2 * chromaticAmount_;
            }
            for (int c = 0; c < 3; ++c) {
                // Red stays unshifted, green takes half the shift and blue all of it. The second
                // coordinate is turned back to count from the top, and the clamp keeps reads half
                // a texel inside the picture.
                float t = float(c) * 0.5f;
                texU_[size_t(c)][k] = std::clamp(uv.u - shiftU * t, du, 1.f - du);
                texV_[size_t(c)][k] = std::clamp(1.f - (uv.v - shiftV * t), dv, 1.f - dv);
            }
        }
    if (refraction && !map)
        note("refraction", "the refraction picture \"PostResource/" + p->refraction.texture +
                               "\" is missing; the effect runs without it");
}

void EffectMesh::warpMap(bool flipV, const PostProcessProfile* p, float weight, float aspect,
                         std::vector<float>& rgba) const {
    // The size comes from the last build; before one the result is empty.
    const size_t n = posX_.size();
    rgba.resize(n * 4);
    const bool vignette = p && p->vignette.active && p->vignette.intensity * weight > 0.001f;
    for (size_t k = 0; k < n; ++k) {
        float* o = &rgba[k * 4];
        o[0] = texU_[0][k];
        o[1] = flipV ? 1.f - texV_[0][k] : texV_[0][k];
        o[2] = 1.f;
        o[3] = 0.f;
        if (vignette) {
            // Recovers the corner's place from its index: k = 50 is column 1, row 1. The vignette
            // uses this flat position, not the distorted one.
            const int i = int(k % size_t(kColumns + 1)), j = int(k / size_t(kColumns + 1));
            const float u = float(i) / float(kColumns), v = float(j) / float(kRows);
            o[2] = ScreenEffectStack::vignetteFactor(u, 1.f - v, p->vignette, weight, aspect);
        }
    }
}

} // namespace QuillHost
