/*
 * Checks that loosely typed values read from maps and lists come out as the requested type or as
 * the caller's default, and that methods and parameter objects can be driven by text. Card sends a
 * method name through a table to one of its member functions. Record takes its fields from a map,
 * gets its id from that map or from a separate key, and is then copied through its clone override.
 */
#include "core/DictionaryConvert.h"
#include "core/GameVocabulary.h"
#include "core/ListConvert.h"
#include "core/MethodTable.h"
#include "core/NSConfigObject.h"
#include "core/ObjectConvert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

TEST(ConvertTest, ReadsWithDefaults) {
    // "n" is text holding digits, so getInt has to parse it. "none" is present but holds nothing,
    // and must read the same as a key that is absent.
    ValueMap map{{"n", "12"}, {"f", 2.5f}, {"b", "true"}, {"none", Value()}, {"list", ValueList{1, "x"}},
                 {"map", ValueMap{{"k", 1}}}, {"target", "Heart"}, {"huge", 1e20f}};
    EXPECT_EQ(DictionaryConvert::getInt(map, "n"), 12);
    EXPECT_FLOAT_EQ(DictionaryConvert::getFloat(map, "f"), 2.5f);
    EXPECT_TRUE(DictionaryConvert::getBool(map, "b"));
    EXPECT_EQ(DictionaryConvert::getInt(map, "none", 7), 7);
    EXPECT_EQ(DictionaryConvert::getInt(map, "missing", 7), 7);
    EXPECT_EQ(DictionaryConvert::getInt(nullptr, "n", 7), 7);
    EXPECT_EQ(DictionaryConvert::getInt(map, "huge", 7), 7);  // no int holds it
    // The stored "12" is not a map, so the result is null rather than an empty map, and callers
    // have to test the pointer.
    EXPECT_EQ(DictionaryConvert::getMap(&map, "n"), nullptr);
    ASSERT_NE(DictionaryConvert::getMap(&map, "map"), nullptr);
    EXPECT_EQ(DictionaryConvert::getEnum(&map, "target", QuillFrameWork::EffectTarget::None),
              QuillFrameWork::EffectTarget::Heart);
    // Text made of digits is taken as the number itself: "12" becomes the enumerator value 12, not
    // the default None.
    EXPECT_EQ(DictionaryConvert::getEnum(&map, "n", QuillFrameWork::SkillConditionType::None),
              static_cast<QuillFrameWork::SkillConditionType>(12));
    EXPECT_EQ(DictionaryConvert::getEnum(&map, "missing", QuillFrameWork::CostType::LoseLife),
              QuillFrameWork::CostType::LoseLife);

    const ValueList* list = DictionaryConvert::getList(&map, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListConvert::getInt(list, 0), 1);
    EXPECT_EQ(ListConvert::getString(list, 1), "x");
    EXPECT_EQ(ListConvert::getInt(list, 5, -1), -1);
    EXPECT_EQ(ListConvert::getInt(nullptr, 0, -1), -1);
    EXPECT_EQ(ObjectConvert::toInt(Value("abc"), 3), 3);
    EXPECT_EQ(ObjectConvert::toString(Value(5)), "5");
}

namespace {

struct Card : MethodInvoker {
    std::vector<std::string> calls;
    void catchAction(const ValueList& args) { calls.push_back("catch " + args.at(0).toText()); }
    void noneAction() { calls.push_back("none"); }
    bool invokeMethod(std::string_view name, const ValueList& args) override {
        // Built on the first call and shared by every Card, since it stores member pointers and
        // receives the instance in invoke. Handlers with and without an argument list can both be
        // added.
        static const auto table = MethodTable<Card>().add("catchAction", &Card::catchAction).add("noneAction", &Card::noneAction);
        return table.invoke(*this, name, args);
    }
};

struct Record : NSConfigObject {
    int point = 0;
    void initializeByParameters(const ValueMap& p) override { point = QuillFrameWork::getInt(p, "point"); }

protected:
    // Has to build a Record, not the base type: the copy would otherwise lose point, and the
    // downcast at the end of the last test would be invalid.
    std::unique_ptr<NSObject> clone() const override { return std::make_unique<Record>(*this); }
};

} // namespace

TEST(ConvertTest, InvokeMethodByName) {
    Card card;
    EXPECT_TRUE(ObjectConvert::invokeMethod(&card, "catchAction", {1}));
    EXPECT_TRUE(ObjectConvert::invokeMethod(&card, "noneAction"));
    EXPECT_FALSE(ObjectConvert::invokeMethod(&card, "noSuchAction"));
    EXPECT_FALSE(ObjectConvert::invokeMethod(nullptr, "catchAction"));
    EXPECT_EQ(card.calls, (std::vector<std::string>{"catch 1", "none"}));
}

TEST(ConvertTest, ParameterObjects) {
    Record byId;
    byId.initialize({{"id", 3}, {"point", 9}});
    EXPECT_EQ(byId.id, 3);
    EXPECT_EQ(byId.point, 9);

    Record byKey;
    byKey.initialize("17", {{"point", 2}});
    EXPECT_EQ(byKey.id, 17);
    Record badKey;
    badKey.initialize("abc", {});
    // A key that is not a number leaves the id at 0 and does not throw.
    EXPECT_EQ(badKey.id, 0);

    auto copied = byId.copy();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(static_cast<Record*>(copied.get())->point, 9);
}
