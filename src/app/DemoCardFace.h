#pragma once
// Fills a demo card made from "Prefabs/Demo/DemoCard" from its own fields:
// the paper, the picture, the name (in the colour of the card's kind), the
// point, defence and life. It stands in for the real card views until the
// battle screen opens a battle.
#include "host/Component.h"

#include <string>

namespace QuillApp {

class DemoCardFace : public QuillHost::Component {
public:
    std::string title;
    std::string paper = "paper:plain";
    std::string picture = "cut:grey";
    // "monster", "weapon", "drug", "npc" or anything else (normal).
    std::string kind;
    std::string skill;
    int point = 0;
    int defence = 0;
    int life = 0;
    bool clock = false;
    // Overrides the kind's name colour (names on dark paper).
    std::string nameColor;

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
};

} // namespace QuillApp
