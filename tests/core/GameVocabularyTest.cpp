/*
 * Checks the enumerations and constants that the rest of the program refers to by name or by
 * number. A shared template walks the entries of each enumeration and converts them in both
 * directions, and further tests fix particular numbers, the order of the slot lists and the
 * handling of unknown names. The last test covers the parser that reads an enumeration's source
 * text.
 */
#include "core/GameVocabulary.h"

#include <gtest/gtest.h>

#include <set>

using namespace QuillFrameWork;

namespace {

// Every declared value must convert to its name and back, with no name or
// value used twice.
template <class E>
void expectConsistent(size_t expectedCount) {
    auto& entries = enumEntries<E>();
    // The count is given by hand in the test below, so adding or dropping an enumerator fails here
    // until that number is changed as well.
    EXPECT_EQ(entries.size(), expectedCount);
    std::set<std::string_view> names;
    std::set<int32_t> values;
    for (auto& e : entries) {
        // insert reports false in second when the element was already there, which is how a
        // repeated name or value shows up.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_TRUE(values.insert(toInt(e.value)).second) << e.name;
        EXPECT_EQ(enumName(e.value), e.name);
        EXPECT_EQ(enumFromName<E>(e.name), e.value);
        EXPECT_EQ(enumFromInt<E>(toInt(e.value)), e.value);
    }
}

struct Holder {
    // Declares the enumeration inside a class, to cover nested types. It goes through the same
    // round trip as the others, with a count of 2.
    QUILL_NESTED_ENUM(State, None = 0, Wait = 1)
};

} // namespace

TEST(GameVocabularyTest, EveryEnumerationRoundTrips) {
    expectConsistent<SlotName>(17);
    expectConsistent<CardType>(13);
    expectConsistent<CardEventType>(11);
    expectConsistent<SkillConditionType>(19);
    expectConsistent<EffectTarget>(9);
    expectConsistent<CostType>(3);
    expectConsistent<LanguageType>(3);
    expectConsistent<SaveID>(6);
    expectConsistent<EnumParmCsvType>(10);
    expectConsistent<EnumStrCsvType>(1);
    expectConsistent<EnumUIType>(14);
    expectConsistent<EnumObjectState>(6);
    expectConsistent<EnumTouchEventType>(14);
    expectConsistent<UI_pt_ShowType>(4);
    expectConsistent<EnumCtrlerType>(9);
    expectConsistent<EnumStoryPageType>(8);
    expectConsistent<EnumInboxType>(3);
    expectConsistent<EnumMusicType>(17);
    expectConsistent<EnumSoundType>(35);
    expectConsistent<EfxType>(25);
    expectConsistent<CardAtkType>(4);
    expectConsistent<CardBirthType>(5);
    expectConsistent<CardDeathType>(3);
    expectConsistent<CardEquipState>(2);
    expectConsistent<BattleResult>(3);
    expectConsistent<PostProcessType>(3);
    expectConsistent<ChannelSkdInitState>(4);
    expectConsistent<ChannelSkdLoginState>(5);
    expectConsistent<QueueActionObjectState>(5);
    expectConsistent<CardActQueueObjectState>(4);
    expectConsistent<Holder::State>(2);
}

TEST(GameVocabularyTest, BindingNumbers) {
    struct Case {
        int32_t actual;
        int32_t expected;
    };
    // The round trip cannot notice a renumbering, because name and value would still agree with
    // each other. These pairs fix the numbers themselves. The last four constants are plain
    // integers, so they need no toInt.
    const Case cases[] = {
        {toInt(SlotName::room11), 11},          {toInt(SlotName::room21), 21},
        {toInt(SlotName::room31), 31},          {toInt(SlotName::extra), 999},
        {toInt(CardType::Enyone), -1},          {toInt(CardType::Max), 11},
        {toInt(SkillConditionType::AnyAction), 99}, {toInt(LanguageType::none), -1},
        {toInt(EnumUIType::LoginFailure_SDK), 12}, {toInt(EnumSoundType::B_tired_breath), 4005},
        {toInt(EfxType::MyDeadText_chf), 17},   {toInt(EfxType::BlockText_en), 18},
        {toInt(EfxType::ChainLightning), 24},   {toInt(EnumMusicType::StartView), 21},
        {CardObjectStatus::PrepareOver, 100},   {FightUIState::GameFinish, 201},
        {GameStartStatus::Transform, 25},       {UnitCalculate::And, 8},
    };
    for (auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(GameVocabularyTest, NamesParsedFromTablesAndPrintedInLogs) {
    EXPECT_EQ(enumFromName<EffectTarget>("Field"), EffectTarget::Field);
    EXPECT_EQ(enumFromName<CostType>("LoseSkill"), CostType::LoseSkill);
    // Names are compared with case, so "loseskill" does not match LoseSkill. An unknown name gives
    // nullopt rather than a default enumerator.
    EXPECT_EQ(enumFromName<CostType>("loseskill"), std::nullopt);
    EXPECT_EQ(enumFromName<CostType>(""), std::nullopt);
    EXPECT_EQ(enumName(CardBirthType::BossDrop), "BossDrop");
    // 7 selects a condition class but has no name.
    EXPECT_EQ(enumFromInt<SkillConditionType>(7), std::nullopt);
    EXPECT_EQ(enumName(static_cast<SkillConditionType>(7)), "");
    // enumText falls back to the decimal number where enumName gives an empty text, so an unnamed
    // value can still be told apart in a log.
    EXPECT_EQ(enumText(static_cast<SkillConditionType>(7)), "7");
    EXPECT_EQ(enumText(SkillConditionType::ByKill), "ByKill");
}

TEST(GameVocabularyTest, SlotLists) {
    using S = SlotName;
    // Arrays compare element by element, so the order is checked as well as the content. The first
    // list is the action slots followed by the waiting slots, each in the order given below.
    EXPECT_EQ(DealSlotNameList, (std::array{S::room2, S::room1, S::room3, S::room21, S::room11, S::room31}));
    EXPECT_EQ(WaitSlotNameList, (std::array{S::room21, S::room11, S::room31}));
    EXPECT_EQ(ActionSlotNameList, (std::array{S::room2, S::room1, S::room3}));
    EXPECT_EQ(CanBeAtkBySpecialCardType,
              (std::array{CardType::Chest, CardType::Monster, CardType::Player, CardType::Boss}));
}

TEST(GameVocabularyTest, ParserRejectsEntriesWithoutValues) {
    // C++ would let b follow on as 2, but the parser demands a written number for each entry and
    // throws logic_error otherwise.
    EXPECT_THROW(detail::parseEnumSource("a = 1, b"), std::logic_error);
    EXPECT_THROW(detail::parseEnumSource("a = x"), std::logic_error);
    // Spaces, a line break and a negative number are all accepted.
    EXPECT_EQ(detail::parseEnumSource(" a = -3 ,\n b = 4 ").size(), 2u);
}
