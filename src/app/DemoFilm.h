#pragma once
// Keeps the demo desk's film alive: a new grain pattern every eighth frame
// and a bloom that breathes slowly, as the screen-effect manager will once
// the game's flow runs.
#include "host/Component.h"

namespace QuillApp {

class DemoFilm : public QuillHost::Component {
public:
    std::unique_ptr<QuillHost::Component> clone() const override { return std::make_unique<DemoFilm>(); }

protected:
    void update(float dt) override;

private:
    int frame_ = 0;
    unsigned seed_ = 12345u;
    float breath_ = 0.f;
};

} // namespace QuillApp
