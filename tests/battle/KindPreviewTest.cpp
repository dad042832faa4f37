// Every drop shown while dragging predicts the numbers the real action
// then produces, and the preview itself changes nothing.
#include "support/KindTestWorld.h"

namespace KindTest {
namespace {

// One card's three numbers at one moment. The defaulted == compares all three fields, and since
// C++20 it also supplies the != used below, so a field added here joins the comparison without
// further work, though not the printout.
struct Numbers {
    int point;
    int life;
    int defence;
    bool operator==(const Numbers&) const = default;
};

// GoogleTest finds this through the namespace of Numbers when a comparison fails. Moved to another
// namespace it would no longer be found, and failures would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Numbers& n) {
    return out << "point " << n.point << ", life " << n.life << ", defence " << n.defence;
}

// Copies the values out, so a snapshot stays as it was while the card's live data moves on.
Numbers numbersOf(const CardActiveData& data) { return {data.cardPoint(), data.cardLife(), data.cardDef()}; }

enum class Source { Heart, LeftHand, Mouth };

struct PreviewCase {
    const char* name;
    int heartId;
    int heldInLeftHand;  // given straight into handL; 0: nothing
    Source source;
    SlotName targetSlot;
    int targetId;        // 0: the body card in targetSlot
    std::vector<SlotName> watched;
};

class KindPreviewTest : public KindWorld, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(KindPreviewTest, ThePreviewPredictsTheRealNumbers) {
    const PreviewCase& c = GetParam();
    layBody(c.heartId);
    if (c.heldInLeftHand) place(SlotName::handL, c.heldInLeftHand);
    CardObject* target = c.targetId ? place(c.targetSlot, c.targetId) : at(c.targetSlot);
    ASSERT_NE(target, nullptr);
    CardObject* source = c.source == Source::Heart      ? at(SlotName::heart)
                         : c.source == Source::LeftHand ? static_cast<CardObject*>(leftHand())
                                                        : at(SlotName::mouth);
    // Cards are looked up once, before the drop, and read through the same pointers afterwards. A
    // card that leaves its slot during the action is therefore still the one compared.
    std::vector<CardObject*> cards;
    std::vector<Numbers> before;
    for (SlotName slot : c.watched) {
        cards.push_back(at(slot));
        ASSERT_NE(cards.back(), nullptr) << "nothing in " << enumName(slot);
        before.push_back(numbersOf(*cards.back()->activeData));
    }

    // The preview numbers are read between beginDrag and endDrag, while the source still aims at
    // the target.
    beginDrag(source, target);
    ASSERT_EQ(source->previewTargetObject, target);
    std::vector<Numbers> predicted;
    for (size_t i = 0; i < cards.size(); ++i) {
        predicted.push_back(numbersOf(*cards[i]->previewActiveData));
        // The live numbers must still equal the snapshot here, because nothing has been dropped
        // yet.
        EXPECT_EQ(numbersOf(*cards[i]->activeData), before[i]) << "the preview changed " << enumName(c.watched[i]);
    }
    endDrag(source, target);
    ASSERT_TRUE(settle());
    // The drop may leave a choice open, so the table settles once before it is closed and once
    // after, and the real numbers are read only then.
    closeChoices();
    ASSERT_TRUE(settle());

    bool anyChange = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        Numbers real = numbersOf(*cards[i]->activeData);
        EXPECT_EQ(predicted[i], real) << enumName(c.watched[i]);
        anyChange = anyChange || real != before[i];
    }
    // Guards against an empty pass: a drop that did nothing would match a preview that predicted
    // nothing. One changed card among those watched is enough.
    EXPECT_TRUE(anyChange) << "the case should change something";
}

// The case name becomes the test name's suffix, so it must be unique and hold only letters, digits
// and underscores. In heldDrugOnHeart the target id is 0, so the heart laid by layBody is the
// target instead of a newly placed card.
INSTANTIATE_TEST_SUITE_P(
    Drops, KindPreviewTest,
    ::testing::Values(
        PreviewCase{"heartOnMonster", Heart, 0, Source::Heart, SlotName::room1, Monster, {SlotName::heart, SlotName::room1}},
        PreviewCase{"handOnMonster", Heart, 0, Source::LeftHand, SlotName::room1, Monster,
                    {SlotName::heart, SlotName::room1}},
        PreviewCase{"heartOnOneLayerMonster", Heart, 0, Source::Heart, SlotName::room2, OneLayerMonster,
                    {SlotName::heart, SlotName::room2}},
        PreviewCase{"weaponOnMonster", Heart, Weapon, Source::LeftHand, SlotName::room1, Monster,
                    {SlotName::handL, SlotName::room1, SlotName::heart}},
        PreviewCase{"weaponOnArmour", Heart, Weapon, Source::LeftHand, SlotName::room3, ArmouredSlowMonster,
                    {SlotName::handL, SlotName::room3}},
        PreviewCase{"lastUseOfAWeapon", Heart, OneUseWeapon, Source::LeftHand, SlotName::room1, OneLayerMonster,
                    {SlotName::handL, SlotName::room1}},
        PreviewCase{"heartOnChest", Heart, 0, Source::Heart, SlotName::room2, PlainChest,
                    {SlotName::heart, SlotName::room2}},
        PreviewCase{"handOnLootChest", Heart, 0, Source::LeftHand, SlotName::room2, Chest,
                    {SlotName::heart, SlotName::room2}},
        PreviewCase{"handOnDrug", WeakHeart, 0, Source::LeftHand, SlotName::room1, Drug, {SlotName::heart}},
        PreviewCase{"heartOnDrug", WeakHeart, 0, Source::Heart, SlotName::room1, TwoLayerDrug, {SlotName::heart}},
        PreviewCase{"heldDrugOnHeart", WeakHeart, Drug, Source::LeftHand, SlotName::heart, 0, {SlotName::heart}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept apart from the table of cases because the mouth's preview leaves the numbers alone, which
// would fail the check there that something changes. What the drop does to the weapon shows in
// isOver instead.
TEST_F(KindWorld, TheMouthsPreviewMarksWhatItWouldEatAndChangesNoNumber) {
    layBody();
    CardObject* weapon = place(SlotName::room1, Weapon);
    beginDrag(at(SlotName::mouth), weapon);
    EXPECT_EQ(numbersOf(*weapon->previewActiveData), numbersOf(*weapon->activeData));
    endDrag(at(SlotName::mouth), weapon);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(weapon->isOver);
}

} // namespace
} // namespace KindTest
