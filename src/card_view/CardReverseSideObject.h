#pragma once
// The back half of a card face: the pictures shown while the card waits in a
// waiting place. It only holds them; the card chooses what they show.
#include "host/Component.h"

#include <vector>

namespace QuillHost {
class Image;
}

class CardReverseSideObject : public QuillHost::Component {
public:
    // The back's paper (sprite "paper:card_back_<roleBoxUIRes>").
    QuillHost::Image* backImage = nullptr;
    // The mark printed on the back.
    QuillHost::Image* markImage = nullptr;
    // Every image of the back, in tree order.
    std::vector<QuillHost::Image*> images;

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
};
