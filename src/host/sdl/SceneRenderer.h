#pragma once
// Draws the scene graph into the current render target: top objects in
// drawing order (canvases by sorting order), each subtree depth first,
// parents under their children; images (pictures, generated sprites, plain
// rectangles, radial fills), texts, fade-group alphas, rotation and scale
// through each object's world matrix, scroll views clipped to their
// rectangle. Interface canvases are in screen units; other top objects go
// through the main camera.
#include "host/Color.h"
#include "host/Vector.h"
#include "host/sdl/DrawDevice.h"

#include <vector>

namespace QuillHost {

class Host;
class SceneObject;
class Image;
class Text;
class Camera;
class TextureCache;
class SdlText;
struct Matrix4;

class SceneRenderer {
public:
    SceneRenderer(DrawDevice& device, TextureCache& textures, SdlText& text);
    ~SceneRenderer();

    // Draws into the renderer's current target, which is targetSize pixels
    // showing logicalSize units of screen.
    void draw(const Host& host, Vector2 logicalSize, Vector2 targetSize);
    // The colour behind everything this frame.
    Color background(const Host& host) const;
    // Quads drawn in the last frame (a busy-frame measure).
    int lastQuadCount() const { return quads_; }

private:
    struct Mapping {
        const Camera* camera = nullptr; // null: screen units
    };
    void drawObject(const SceneObject& object, const Mapping& map);
    void drawImage(const Image& image, const SceneObject& object, const Mapping& map);
    void drawText(const Text& text, const SceneObject& object, const Mapping& map);
    // World point to target pixels.
    Vector2 toPixels(Vector3 world, const Mapping& map) const;
    // Pixels per local unit of an object (for crisp text and sprites).
    float pixelsPerUnit(const SceneObject& object, const Mapping& map) const;
    void quad(const TextureHandle& texture, const Matrix4& m, const Mapping& map, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, Color colour);
    void radialFill(const TextureHandle& texture, const Matrix4& m, const Mapping& map, float x0, float y0, float x1, float y1,
                    float fill, Color colour);
    void pushClip(const SceneObject& object, const Mapping& map);
    void popClip();

    DrawDevice& device_;
    TextureCache& textures_;
    SdlText& text_;
    Vector2 logical_{1280.f, 720.f};
    float scale_ = 1.f;
    int quads_ = 0;
    std::vector<DrawDevice::Clip> clips_;
};

} // namespace QuillHost
