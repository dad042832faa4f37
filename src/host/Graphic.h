#pragma once
// Something drawn in an interface rectangle: a colour, and whether the
// pointer can hit it. Image and Text derive from it.
#include "host/Color.h"
#include "host/Component.h"

namespace QuillHost {

class Graphic : public Component {
public:
    static constexpr Trait kKindTrait = kGraphic;
    using TraitKind = Graphic;
    Graphic() : Component(kGraphic | kNoFrameCalls) {}
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on);
    // The colour's alpha times the alpha of every fade group above.
    float effectiveAlpha() const;

    void readFields(FieldReader& fields) override;

protected:
    void copyGraphicTo(Graphic& other) const;
    void awake() override;
    // Left out of the frame loop (kNoFrameCalls).
    void start() final {}
    void update(float) final {}

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace QuillHost
