#pragma once
// A picture: a texture loaded by resource path without extension
// ("PostResource/card_back"), or a sprite the game draws itself, named by
// style ("paper:torn:12"). A missing texture is drawn as a visible
// placeholder by the backend, never as nothing.
#include "host/Graphic.h"

#include <string>

namespace QuillHost {

class Image : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void setTexture(std::string path) { texture_ = std::move(path); }
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    // 0..1 of the picture shown (radial clocks and bars); 1 = all.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0.f ? 0.f : (f > 1.f ? 1.f : f); }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

private:
    std::string texture_;
    std::string sprite_;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

} // namespace QuillHost
