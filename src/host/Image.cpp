/*
 * Reads and copies a picture's settings. Current values serve as fallbacks for template fields,
 * and the fill amount passes through its clamping setter, so 1.5 becomes 1.
 */
#include "host/Image.h"

#include "host/FieldReader.h"

namespace QuillHost {

void Image::readFields(FieldReader& fields) {
    Graphic::readFields(fields);
    texture_ = fields.text("texture", texture_);
    sprite_ = fields.text("sprite", sprite_);
    setFillAmount(fields.number("fillAmount", fillAmount_));
    preserveAspect_ = fields.flag("preserveAspect", preserveAspect_);
}

std::unique_ptr<Component> Image::clone() const {
    auto c = std::make_unique<Image>();
    copyGraphicTo(*c);
    c->texture_ = texture_;
    c->sprite_ = sprite_;
    // Already within 0 to 1.
    c->fillAmount_ = fillAmount_;
    c->preserveAspect_ = preserveAspect_;
    return c;
}

} // namespace QuillHost
