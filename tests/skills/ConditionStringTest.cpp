// The condition-string language: every subject, field and symbol, numbers
// read from the real or the preview numbers, and the faulty forms, which log
// and count as met.
#include "support/SkillTestWorld.h"

namespace SkillTest {
namespace {

using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;

// Four cards with different points (6, 3, 5 and 4), so a condition that reads the wrong card gives
// a wrong answer and not a lucky match.
class ConditionStringTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        heart = place(SlotName::heart, 1);       // point 6, life 1
        self = place(SlotName::room1, 100);      // point 3, life 2
        target = place(SlotName::room2, 101);    // point 5, life 1
        source = place(SlotName::room3, 200);    // point 4, life 3
        // The skill's only use is to own a condition object that can be asked directly. Its id,
        // 7001, is also what the skill cases look for.
        skill = give(self, {.id = 7001});
        ASSERT_NE(skill, nullptr);
        condition = skill->conditionObject.get();
        ASSERT_NE(condition, nullptr);
    }

    // Source and target are handed in as an event would do. The subject self is the card that
    // carries the skill, and heart is looked up on the table.
    bool holds(const std::string& text, bool preview = false) {
        return condition->IsConditionStrOK(text, source, target, preview);
    }

    CardObject* heart = nullptr;
    CardObject* self = nullptr;
    CardObject* target = nullptr;
    CardObject* source = nullptr;
    CardBaseSkillObject* skill = nullptr;
    CardBaseConditionObject* condition = nullptr;
};

TEST_F(ConditionStringTest, EverySubjectFieldAndSymbol) {
    struct Case {
        std::string text;
        bool holds;
    };
    // A condition reads subject, field, symbol and operand. A card as operand supplies the same
    // field: "target|life|<|source" compares 1 with 3. For skill, = means the card has that record
    // and != that it lacks it.
    const Case cases[] = {
        // No condition: empty, one character, one full-width character.
        {"", true}, {"0", true}, {"无", true},
        // Symbols against a number.
        {"self|point|=|3", true}, {"self|point|!=|3", false}, {"self|point|>=|3", true},
        {"self|point|>|3", false}, {"self|point|<=|2", false}, {"self|point|<|4", true},
        {"self|point|>|-1", true}, {"self|point|=|+3", true},
        // Subjects and fields.
        {"target|point|=|5", true}, {"source|point|=|4", true}, {"heart|point|<=|6", true},
        {"self|life|=|2", true}, {"target|life|>|1", false}, {"source|life|=|3", true}, {"heart|life|=|1", true},
        // A card as the other.
        {"target|life|<|source", true}, {"self|point|<|target", true}, {"self|point|>=|heart", false},
        {"source|point|=|source", true}, {"heart|point|>|self", true},
        // Skills by record id, slots by number.
        {"self|skill|=|7001", true}, {"self|skill|!=|7001", false}, {"target|skill|=|7001", false},
        {"target|skill|!=|7001", true}, {"target|slot|=|20", true}, {"self|slot|!=|10", false},
        {"heart|slot|=|4", true}, {"source|slot|=|target", false}, {"self|slot|=|self", true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.text), c.holds) << c.text;
}

TEST_F(ConditionStringTest, APreviewReadsThePreviewNumbers) {
    // The preview compares 5 with the source's 4, while the real numbers are still 3 against 4.
    self->previewActiveData->setPoint(5);
    EXPECT_FALSE(holds("self|point|>=|source"));
    EXPECT_TRUE(holds("self|point|>=|source", true));
    // In the preview life 4 beats the source's 3; the real life is still 1.
    target->previewActiveData->setLife(4);
    EXPECT_TRUE(holds("target|life|>|source", true));
    EXPECT_FALSE(holds("target|life|>|source"));
}

TEST_F(ConditionStringTest, FaultyStringsLogTheirTextAndCountAsMet) {
    struct Case {
        std::string text;
        LogLevel level;
        std::string log;
    };
    // A symbol that the field does not allow is a warning, other faults are errors. An empty
    // symbol still leaves four fields, so it is reported as a bad symbol and not as a wrong count.
    const Case cases[] = {
        {"self|slot|>|3", LogLevel::Warning, "条件“self|slot|>|3”的skill字段不可以使用：>"},
        {"self|skill|<=|3", LogLevel::Warning, "条件“self|skill|<=|3”的skill字段不可以使用：<="},
        {"me|point|=|3", LogLevel::Error, "条件“me|point|=|3”的字段找不到：me"},
        {"self|power|=|3", LogLevel::Error, "条件“self|power|=|3”的字段找不到：power"},
        {"self|point|~|3", LogLevel::Error, "条件的符号字段非法：~"},
        {"self|point||3", LogLevel::Error, "条件的符号字段非法："},
        {"self|point|=", LogLevel::Error, "条件“self|point|=”应有四个字段，实有：3"},
        {"self|point|=|3|4", LogLevel::Error, "条件“self|point|=|3|4”应有四个字段，实有：5"},
        {"self|point|=|many", LogLevel::Error, "条件“self|point|=|many”的比较值不是数字：many"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_TRUE(holds(c.text)) << c.text;
        EXPECT_TRUE(log.contains(c.level, c.log)) << c.text;
    }
}

// The missing heart is treated differently on each side. As operand it reads as 0, so self with 3
// is greater and not less. As subject it logs a warning and the condition counts as met.
TEST_F(ConditionStringTest, AnEmptyHeartSlotComparesAsZeroAndCannotBeExamined) {
    table->removeCardObject(heart, false, CardDeathType::Normal);
    EXPECT_TRUE(holds("self|point|>|heart"));
    EXPECT_FALSE(holds("self|point|<|heart"));
    LogCapture log;
    EXPECT_TRUE(holds("heart|point|>|100"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "条件“heart|point|>|100”的卡牌不在桌上：heart"));
}

// The equal pairs matter most, since they separate >= from > and <= from <.
TEST(IsCdtOKTest, ComparesByTheSymbol) {
    struct Case {
        int a, b;
        const char* symbol;
        bool result;
    };
    const Case cases[] = {{2, 2, "=", true},  {2, 3, "=", false}, {2, 3, "!=", true}, {3, 3, ">=", true},
                          {2, 3, ">=", false}, {4, 3, ">", true},  {3, 3, ">", false}, {3, 3, "<=", true},
                          {4, 3, "<=", false}, {2, 3, "<", true},  {3, 3, "<", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CardBaseConditionObject::IsCdtOK(c.a, c.b, c.symbol), c.result) << c.a << c.symbol << c.b;
    LogCapture log;
    // 1 and 9 are not equal, yet the answer is true: an unknown symbol counts as met whatever the
    // numbers.
    EXPECT_TRUE(CardBaseConditionObject::IsCdtOK(1, 9, "=="));
    EXPECT_TRUE(log.contains(LogLevel::Error, "条件的符号字段非法：=="));
}

} // namespace
} // namespace SkillTest
