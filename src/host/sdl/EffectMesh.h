#pragma once
// The distortion grid of the screen effects: lens distortion, refraction
// and, per colour channel, the chromatic aberration's shift, worked out per
// corner of a 48 x 27 grid over the view and interpolated between them.
// Per pixel only a few texture reads are left, which is what a software
// rasteriser can afford. Both effect passes (SDL_Renderer's meshes and the
// GL shaders) draw this grid.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace QuillHost {

struct PostProcessProfile;
class TextureCache;

class EffectMesh {
public:
    static constexpr int kColumns = 48;
    static constexpr int kRows = 27;
    struct View {
        int x = 0, y = 0, w = 1, h = 1;
    };
    // Called once per build for an effect that is left out, with why.
    using Note = std::function<void(const std::string& effect, const std::string& text)>;

    explicit EffectMesh(TextureCache& textures) : textures_(textures) {}
    // Corners in output pixels over `view`; texture coordinates of a scene
    // picture of sceneW x sceneH pixels, top row first. Without
    // `distortion` the grid stays flat (a renderer too slow for it).
    void build(const View& view, int sceneW, int sceneH, const PostProcessProfile* profile, float weight,
               bool distortion, const Note& note);
    const std::vector<float>& x() const { return posX_; }
    const std::vector<float>& y() const { return posY_; }
    const std::vector<float>& u(int channel) const { return texU_[size_t(channel)]; }
    const std::vector<float>& v(int channel) const { return texV_[size_t(channel)]; }
    // The channels are read apart (chromatic aberration on).
    bool chromatic() const { return chromatic_; }
    // Triangles over the grid, as indices of its corners.
    static const std::vector<int>& indices();
    // How far blue reads from red at the corners of the picture (green
    // half as far), as a factor of the distance from the middle cubed; 0
    // without chromatic aberration.
    float chromaticAmount() const { return chromaticAmount_; }
    // The grid as a small float picture for a shader pass: per corner, row
    // by row from the top, red's scene coordinates (v counted from the
    // bottom when `flipV`: a GL render target's rows) and how much of the
    // picture the vignette leaves there (1 without one).
    void warpMap(bool flipV, const PostProcessProfile* profile, float weight, float aspect,
                 std::vector<float>& rgba) const;

private:
    const std::vector<unsigned char>* refractionMap(const std::string& path, int& w, int& h);

    TextureCache& textures_;
    std::vector<float> posX_, posY_;
    std::array<std::vector<float>, 3> texU_, texV_;
    bool chromatic_ = false;
    float chromaticAmount_ = 0.f;
    std::string refractionPath_;
    std::vector<unsigned char> refractionPixels_;
    int refractionW_ = 0, refractionH_ = 0;
    bool refractionLoaded_ = false;
};

} // namespace QuillHost
