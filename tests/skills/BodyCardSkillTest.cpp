// Skills fired by a dragged body card with the real card kinds: the mouth's
// Drag_instead skill answers the drop, strikes, and its LoseLife cost ends
// the mouth, which the table refills.
#include "support/SkillTestWorld.h"

#include "battle/CardAim.h"
#include "battle/CardClassRegistration.h"
#include "host/PointerEventData.h"

namespace SkillTest {
namespace {

using QuillFrameWork::CardEventType;

class BodyCardSkillTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        registerCardClasses(classes);
        table->cardFactory = [this](const std::string& name) { return classes.getActivator<CardObject>(name); };
        place(SlotName::heart, 1);
    }
    QuillFrameWork::DataUtils classes;
};

TEST_F(BodyCardSkillTest, AMouthSkillAnswersTheDropAndIsPaidWithTheMouth) {
    // Mouth 6002: skill 951, Drag_instead on monsters and chests, strike of 1, one life.
    CardObject* mouth = place(SlotName::mouth, 6002);
    CardObject* monster = place(SlotName::room1, 100);  // point 3
    CardObject* drug = place(SlotName::room2, 400);
    ASSERT_EQ(mouth->skillObjectList.size(), 1u);
    EXPECT_EQ(mouth->getCardEventType(monster), CardEventType::SkillEvent);
    EXPECT_EQ(mouth->getCardEventType(drug), CardEventType::Destory);

    // The preview shows the strike on the monster's preview numbers only.
    QuillHost::PointerEventData data;
    mouth->CardProtoOnBeginDrag(data);
    monster->CardProtoOnPointerEnter(data);
    EXPECT_EQ(monster->previewActiveData->cardPoint(), 2);
    EXPECT_EQ(point(monster), 3);
    mouth->CardProtoOnEndDrag(data);
    monster->CardProtoOnPointerLeave(data);

    ASSERT_TRUE(settle());
    step(60);
    ASSERT_TRUE(settle());
    EXPECT_EQ(point(monster), 2);
    EXPECT_TRUE(mouth->isOver);
    CardObject* refill = table->getCardObject(SlotName::mouth);
    ASSERT_NE(refill, nullptr);
    EXPECT_EQ(refill->cardData->id, 6001);
}

} // namespace
} // namespace SkillTest
