/*
 * Builds scene objects from JSON templates and checks the resulting tree, the error texts and the
 * moment components wake. Templates come either from fixture files, where a FixtureResources is
 * created before the Host, or from text handed to loadFromText. Both ways lead to a Template that
 * the host keeps and that can be instantiated many times. A failed load gives a null pointer and
 * leaves its reason in lastError.
 */
#include "HostFixture.h"

#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/PointerListener.h"
#include "host/ComponentRegistry.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "host/Text.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillHost;
using QuillFrameWork::LogCapture;

namespace {

// The card contains the same face twice, as "front" and "back", and each copy takes its own
// overrides. The checks compare the two, since an override that leaked into the shared face would
// show up on both.
TEST(TemplateTest, IncludedFaceIsWrittenOnceAndOverridden) {
    FixtureResources fixtures;
    Host host;
    SceneObject* card = host.instantiate("Prefabs/Card", nullptr);
    // The pointers are checked with ASSERT because the lines after them dereference the result; an
    // EXPECT would carry on into a crash.
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    SceneObject* front = card->find("front");
    SceneObject* back = card->find("back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(front->activeSelf());
    EXPECT_FALSE(back->activeSelf());
    // The face's own parts came along, under both copies.
    ASSERT_NE(card->find("front/Name/time_out"), nullptr);
    EXPECT_FALSE(card->find("front/Name/time_out")->activeSelf());
    auto* name = card->find("back/Name")->getComponent<Text>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fontSize(), 28.f);
    EXPECT_EQ(name->alignment(), TextAlignment::UpperCenter);
    EXPECT_FALSE(name->raycastTarget());
    EXPECT_EQ(front->getComponent<Image>()->sprite(), "paper:card");
    // Only the second copy got the extra listener.
    EXPECT_EQ(front->getComponent<PointerListener>(), nullptr);
    EXPECT_NE(back->getComponent<PointerListener>(), nullptr);
    // The include's rect override changed only the position.
    EXPECT_EQ(front->rectTransform()->anchoredPosition(), (Vector2{0, 5}));
    EXPECT_EQ(front->rectTransform()->sizeDelta(), (Vector2{200, 300}));
    // The name sits 10 below the top edge of its 300-high face.
    EXPECT_NEAR(card->find("front/Name")->rectTransform()->worldRect().max().y - front->rectTransform()->worldRect().max().y,
                -10.f, 1e-3f);
}

TEST(TemplateTest, LoadsOnceAndEveryInstanceIsItsOwn) {
    FixtureResources fixtures;
    Host host;
    const Template* first = host.templates().load("Prefabs/Card");
    ASSERT_NE(first, nullptr);
    // Pointer equality shows that the second load came from the cache and was not parsed again.
    EXPECT_EQ(host.templates().load("Prefabs/Card"), first);
    SceneObject* a = host.templates().instantiate(*first, nullptr);
    SceneObject* b = host.templates().instantiate(*first, nullptr);
    // Changing one instance must reach neither the other instance nor the template, so b still
    // shows the "?" it was built with.
    a->find("front/Name")->getComponent<Text>()->setText("A");
    EXPECT_EQ(b->find("front/Name")->getComponent<Text>()->text(), "?");
}

TEST(TemplateTest, BadFilesFailWithTheFileAndThePlace) {
    FixtureResources fixtures;
    Host host;
    struct Case {
        const char* path;
        const char* error;
    };
    // An error names the file and then the path of the field inside it. With includes the messages
    // nest: LoopA fails because LoopB fails, and LoopB fails because it leads back to LoopA, so
    // the text lists both steps of the cycle.
    const Case cases[] = {
        {"Prefabs/BadJson", "Prefabs/BadJson.json: line 3, column 31: not valid JSON"},
        {"Prefabs/BadField", "Prefabs/BadField.json: children[1].components[0].color: expected a colour"},
        {"Prefabs/LoopA", "Prefabs/LoopA.json: children[0].include: cannot include \"Prefabs/LoopB\": "
                          "Prefabs/LoopB.json: children[0].include: including \"Prefabs/LoopA\" makes a cycle"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier file cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(host.instantiate(c.path, nullptr), nullptr) << c.path;
        // rfind with position 0 matches only at the start, which makes this a prefix test: the
        // message may go on with further detail after the expected part.
        EXPECT_EQ(host.templates().lastError().rfind(c.error, 0), 0u) << host.templates().lastError();
        EXPECT_TRUE(log.contains(QuillFrameWork::LogLevel::Error, c.error)) << c.path;
    }
}

TEST(TemplateTest, WrongFieldsInTextAreCaught) {
    Host host;
    struct Case {
        const char* json;
        const char* error;
    };
    // Unknown names are errors and not ignored, so a misspelt "Imgae" or "nmae" is reported with
    // its place. A field at the top has no path before it, while a nested one shows the way down,
    // as in children[0].rect.pivot.
    const Case cases[] = {
        {R"({"components": [{"type": "Imgae"}]})", "T.json: components[0].type: unknown component kind \"Imgae\""},
        {R"({"components": [{"type": "Text", "size": "big"}]})", "T.json: components[0].size: expected a number"},
        {R"({"children": [{"name": "a", "rect": {"pivot": [1]}}]})", "T.json: children[0].rect.pivot: expected [x, y]"},
        {R"({"children": [{"rect": {}}]})", "T.json: children[0].name: every child needs a name"},
        {R"({"nmae": "x"})", "T.json: nmae: unknown field"},
        {R"([1, 2])", "T.json: the top must be a JSON object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(host.templates().loadFromText("T", c.json), nullptr) << c.json;
        EXPECT_EQ(host.templates().lastError(), c.error);
    }
}

// The template, animator and clip readers share one JSON reader: numbers
// out of range and nesting that would overflow the stack are reported with
// the file, never thrown or crashed on.
TEST(TemplateTest, OutOfRangeNumbersAndDeepNestingAreReportedNotThrown) {
    Host host;
    // The opening part is 13 characters long and its brace is level 1. Brackets 1 to 63 reach
    // level 64, so bracket 64 is the first one too deep, at column 13 + 64 = 77, the column the
    // expected message names.
    const std::string deep = R"({"children": )" + std::string(40000, '[') + std::string(40000, ']') + "}";
    struct Case {
        std::string json;
        const char* error;
    };
    // 1e508 is well-formed JSON but beyond the range of a double, which ends near 1.8e308.
    const Case cases[] = {
        {R"({"rect": {"size": [1e508, 2]}})", "T.json: not valid JSON (number overflow parsing '1e508')"},
        {deep, "T.json: not readable (nested deeper than 64 levels at line 1, column 77)"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_EQ(host.templates().loadFromText("T", c.json), nullptr);
        EXPECT_EQ(host.templates().lastError(), c.error);
        // The template loader is given "T" and reports "T.json", while these two take the full
        // file name. That is why the same error text can be expected from all three.
        EXPECT_FALSE(host.assets().controllerFromText("T.json", c.json, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(host.assets().clipFromText("T.json", c.json, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(TemplateTest, MissingTemplateGivesNoneAndLogsOnce) {
    FixtureResources fixtures;
    Host host;
    LogCapture log;
    EXPECT_EQ(host.instantiate("Prefabs/Nowhere", nullptr), nullptr);
    EXPECT_EQ(host.instantiate("Prefabs/Nowhere", nullptr), nullptr);
    // Both calls fail, but only the first one logs, so asking for a missing template every frame
    // does not flood the log.
    EXPECT_EQ(log.count("Template not found: Prefabs/Nowhere"), 1);
    EXPECT_FALSE(host.templates().exists("Prefabs/Nowhere"));
    EXPECT_TRUE(host.templates().exists("Prefabs/Card"));
}

TEST(TemplateTest, ComponentsAwakeWhenTheWholeTreeStands) {
    // A component that looks for a child in awake() must find it, even
    // though the child is written after the component in the file.
    struct Finder : Component {
        void awake() override { found = owner().find("late") != nullptr; }
        bool found = false;
    };
    // Has to be registered before the text is loaded, because an unknown component kind fails the
    // load. The registry is shared by the whole process, so the name must not clash with a real
    // component.
    ComponentRegistry::instance().add<Finder>("TestFinder");
    Host host;
    const Template* t = host.templates().loadFromText(
        "Finder", R"({"components": [{"type": "TestFinder"}], "children": [{"name": "late"}]})");
    ASSERT_NE(t, nullptr) << host.templates().lastError();
    SceneObject* o = host.templates().instantiate(*t, nullptr);
    // found is set only inside awake, so it is true only if "late" was already in the tree when
    // awake ran.
    EXPECT_TRUE(o->getComponent<Finder>()->found);
}

} // namespace

TEST(TemplateTest, ChildrenStretchOverAParentPinnedByItsCorner) {
    // A number on a tag pinned by its lower-left corner (pivot 0, 0) and a
    // clock pinned by its upper-right one: the stretched text covers its tag.
    Host host;
    // On the 150 by 200 card, the tag covers 4 to 44 on both axes from the lower-left corner. The
    // clock hangs from the upper-right one, from 112 to 146 across and 162 to 196 up. Each "num"
    // has anchors from 0 to 1 and size 0, so it adds nothing to its parent's size and must match
    // its parent's rectangle.
    const Template* t = host.templates().loadFromText("Tags", R"({
      "name": "card", "rect": {"size": [150, 200]},
      "children": [
        {"name": "tag", "rect": {"anchors": [0, 0], "pivot": [0, 0], "position": [4, 4], "size": [40, 40]},
         "children": [{"name": "num", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}]},
        {"name": "clock", "rect": {"anchors": [1, 1], "pivot": [1, 1], "position": [-4, -4], "size": [34, 34]},
         "children": [{"name": "num", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}]}
      ]})");
    ASSERT_NE(t, nullptr) << host.templates().lastError();
    SceneObject* card = host.templates().instantiate(*t, nullptr);
    for (const char* tag : {"tag", "clock"}) {
        Rect outer = card->find(tag)->rectTransform()->worldRect();
        Rect inner = card->find(std::string(tag) + "/num")->rectTransform()->worldRect();
        EXPECT_NEAR(inner.x, outer.x, 1e-3f) << tag;
        EXPECT_NEAR(inner.y, outer.y, 1e-3f) << tag;
        EXPECT_NEAR(inner.width, outer.width, 1e-3f) << tag;
    }
}
