#include "host/Button.h"
#include "host/Canvas.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/PointerListener.h"
#include "host/SceneObject.h"
#include "host/null/NullBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace QuillHost;

namespace {

// A screen with two overlapping cards and a table behind them.
class PointerDispatchTest : public ::testing::Test {
protected:
    PointerDispatchTest() : host(&backend) {
        table = box("table", nullptr, {500, 500}, {1000, 1000});
        left = box("left", table, {400, 500}, {200, 300});
        right = box("right", table, {500, 500}, {200, 300}); // later sibling: on top where they overlap
        for (SceneObject* o : {table, left, right}) listen(o);
    }

    SceneObject* box(const char* name, SceneObject* parent, Vector2 centre, Vector2 size) {
        SceneObject* o = host.createObject(name, parent);
        RectTransform& r = o->addRectTransform();
        r.setSizeDelta(size);
        if (parent) {
            r.setAnchors({0, 0}, {0, 0});
            r.setAnchoredPosition(centre);
        } else {
            r.setAnchoredPosition(centre);
            r.setPivot({0.5f, 0.5f});
        }
        o->addComponent<Image>();
        return o;
    }

    void listen(SceneObject* o) {
        auto* l = o->addComponent<PointerListener>();
        const std::string n = o->name();
        auto record = [this, n](const char* what) {
            return [this, n, what](const PointerEventData& d) {
                std::string line = n + ":" + what;
                if (d.pointerDrag) line += "(" + d.pointerDrag->name() + ")";
                log.push_back(line);
            };
        };
        l->onPointerEnter.add(this, record("enter"));
        l->onPointerExit.add(this, record("exit"));
        l->onPointerDown.add(this, record("down"));
        l->onPointerUp.add(this, record("up"));
        l->onPointerClick.add(this, record("click"));
        l->onBeginDrag.add(this, record("begin"));
        l->onDrag.add(this, record("drag"));
        l->onEndDrag.add(this, record("end"));
        l->onDrop.add(this, record("drop"));
    }

    bool saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    NullBackend backend;
    Host host;
    SceneObject* table = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerDispatchTest, TopMostHitTakesTheClickAndEnterRunsUpTheChain) {
    backend.movePointer({450, 500}); // over both cards: right is on top
    host.step(NullBackend::kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"right:enter", "table:enter"}));
    EXPECT_EQ(host.pointer().raycastAll({450, 500}), (std::vector<SceneObject*>{right, left, table}));
    log.clear();
    backend.click({450, 500});
    host.step(NullBackend::kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"right:down", "right:up", "right:click"}));

    // Moving onto the left card only: exit right, enter left; table stays entered.
    log.clear();
    backend.movePointer({320, 500});
    host.step(NullBackend::kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"right:exit", "left:enter"}));

    // Hidden objects are not hit.
    right->setActive(false);
    EXPECT_EQ(host.pointer().raycast({450, 500}), left);
}

TEST_F(PointerDispatchTest, DragStartsPastTheThresholdAndDropsOnWhatIsUnder) {
    backend.movePointer({320, 500});
    backend.pressMouse();
    host.step(NullBackend::kFrame);
    backend.movePointer({323, 502}); // under 5 px: still a press
    host.step(NullBackend::kFrame);
    EXPECT_FALSE(host.pointer().isDragging());
    EXPECT_FALSE(saw("left:begin(left)"));

    // The dragged card lets the pointer through while it is carried.
    left->addComponent<FadeGroup>()->setBlocksRaycasts(false);
    backend.drag(host, {323, 502}, {560, 500}, 4);
    EXPECT_TRUE(host.pointer().isDragging());
    EXPECT_TRUE(saw("left:begin(left)"));
    EXPECT_TRUE(saw("left:drag(left)"));
    EXPECT_EQ(host.pointer().dragged(), left);

    log.clear();
    backend.releaseMouse();
    host.step(NullBackend::kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"left:up(left)", "right:drop(left)", "left:end(left)"}));
    EXPECT_FALSE(saw("left:click")); // a drag is no click
}

TEST_F(PointerDispatchTest, FadeGroupThatStopsRaycastsLetsThePointerThrough) {
    auto* group = right->addComponent<FadeGroup>();
    group->setBlocksRaycasts(false);
    EXPECT_EQ(host.pointer().raycast({450, 500}), left);
    EXPECT_EQ(host.pointer().raycast({560, 500}), table);
    // A group below that ignores its parents can turn hits back on.
    SceneObject* badge = box("badge", right, {100, 150}, {40, 40});
    badge->addComponent<FadeGroup>()->setIgnoreParentGroups(true);
    EXPECT_EQ(host.pointer().raycast({500, 500}), badge);
    group->setBlocksRaycasts(true);
    badge->getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(host.pointer().raycast({500, 500}), right);
}

TEST_F(PointerDispatchTest, EventsBubbleToTheNearestHandlerOfTheirKind) {
    // A label on the button: the label is hit, the button above takes the click.
    SceneObject* button = box("button", table, {800, 200}, {200, 80});
    SceneObject* label = box("label", button, {100, 40}, {180, 60});
    (void)label;
    int clicks = 0;
    auto* b = button->addComponent<Button>();
    b->onClick.add(&clicks, [&] { ++clicks; });
    backend.click({800, 200});
    host.step(NullBackend::kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(saw("table:click")); // the button took it

    b->setInteractable(false);
    backend.click({800, 200});
    host.step(NullBackend::kFrame);
    EXPECT_EQ(clicks, 1);

    // A press that leaves the button before release is no click.
    b->setInteractable(true);
    backend.movePointer({800, 200});
    backend.pressMouse();
    backend.movePointer({100, 100});
    backend.releaseMouse();
    host.step(NullBackend::kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, ObjectDestroyedMidDragIsDroppedQuietly) {
    backend.movePointer({320, 500});
    backend.pressMouse();
    host.step(NullBackend::kFrame);
    backend.drag(host, {320, 500}, {360, 500}, 2);
    ASSERT_TRUE(host.pointer().isDragging());
    left->destroy();
    host.step(NullBackend::kFrame);
    backend.releaseMouse();
    host.step(NullBackend::kFrame);
    EXPECT_FALSE(host.pointer().isDragging());
    EXPECT_EQ(host.pointer().dragged(), nullptr);
}

TEST_F(PointerDispatchTest, StillPointerFollowsWhatChangesUnderIt) {
    backend.movePointer({560, 500}); // over the right card only
    host.step(NullBackend::kFrame);
    ASSERT_EQ(host.pointer().hovered(), right);
    // Each change under a pointer that does not move reaches the hover.
    SceneObject* cover = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<SceneObject*()> expected;
    };
    auto is = [](SceneObject*& o) { return [&o] { return o; }; };
    SceneObject* none = nullptr;
    const Case cases[] = {
        {"the card slides away", [&] { right->rectTransform()->setAnchoredPosition({200, 200}); }, is(table)},
        {"it slides back", [&] { right->rectTransform()->setAnchoredPosition({500, 500}); }, is(right)},
        {"it turns off raycasts", [&] { right->getComponent<Image>()->setRaycastTarget(false); }, is(table)},
        {"and on", [&] { right->getComponent<Image>()->setRaycastTarget(true); }, is(right)},
        {"its group lets the pointer through", [&] { right->addComponent<FadeGroup>()->setBlocksRaycasts(false); },
         is(table)},
        {"the group goes", [&] { right->getComponent<FadeGroup>()->destroy(); }, is(right)},
        {"the card is hidden", [&] { right->setActive(false); }, is(table)},
        {"and shown", [&] { right->setActive(true); }, is(right)},
        {"a cover is laid on it", [&] { cover = box("cover", table, {560, 500}, {50, 50}); }, is(cover)},
        // The cards hang from the table's lower-left corner, which moves to (450, 450).
        {"the table shrinks", [&] { table->rectTransform()->setSizeDelta({100, 100}); }, is(none)},
        {"the cover moves back under the pointer", [&] { cover->rectTransform()->setAnchoredPosition({110, 50}); },
         is(cover)},
    };
    for (const Case& c : cases) {
        c.change();
        host.step(NullBackend::kFrame);
        EXPECT_EQ(host.pointer().hovered(), c.expected()) << c.what;
    }
    // Frames where nothing moves leave nothing for the pointer to look at again.
    host.step(NullBackend::kFrame);
    const auto version = host.sceneVersion();
    NullBackend::run(host, 3);
    EXPECT_EQ(host.sceneVersion(), version);
}

TEST_F(PointerDispatchTest, CanvasSortingOrderDecidesWhatIsOnTop) {
    SceneObject* over = box("over", nullptr, {450, 500}, {100, 100});
    Canvas* canvas = table->addComponent<Canvas>();
    canvas->setSortingOrder(5); // the table (and its cards) above the later top object
    EXPECT_EQ(host.pointer().raycast({450, 500}), right);
    canvas->setSortingOrder(-1);
    EXPECT_EQ(host.pointer().raycast({450, 500}), over);
    over->destroy();
    host.step(NullBackend::kFrame);
    EXPECT_EQ(host.pointer().raycast({450, 500}), right);
}

TEST_F(PointerDispatchTest, ReachPointFindsTheUncoveredPartOfAnObject) {
    // The left card's centre (400,500) is under the right card (400..600):
    // the pointer reaches it further left.
    auto point = host.pointer().reachPoint(*left);
    ASSERT_TRUE(point.has_value());
    EXPECT_EQ(host.pointer().raycast(*point), left);
    EXPECT_EQ(host.pointer().reachPoint(*right), (Vector2{500, 500}));
    // Covered whole: not reachable; hidden: not reachable.
    SceneObject* cover = box("cover", table, {400, 500}, {260, 360});
    EXPECT_FALSE(host.pointer().reachPoint(*left).has_value());
    cover->getComponent<Image>()->setRaycastTarget(false);
    EXPECT_TRUE(host.pointer().reachPoint(*left).has_value());
    left->setActive(false);
    EXPECT_FALSE(host.pointer().reachPoint(*left).has_value());
}

} // namespace
