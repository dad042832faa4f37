#pragma once
// Marks a top object as a screen canvas: its rectangle is kept the size of
// the screen, with the lower-left corner at (0, 0). Canvases are drawn, and
// hit-tested, in order of sortingOrder (higher on top), then scene order.
#include "host/Component.h"

namespace QuillHost {

class Canvas : public Component {
public:
    static constexpr Trait kKindTrait = kCanvas;
    using TraitKind = Canvas;
    Canvas() : Component(kCanvas | kNoFrameCalls) {}
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Sizes the object's rectangle to the screen.
    void fitToScreen();
    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void awake() override;
    void onDestroy() override;
    // Left out of the frame loop (kNoFrameCalls).
    void start() final {}
    void update(float) final {}

private:
    int sortingOrder_ = 0;
};

} // namespace QuillHost
