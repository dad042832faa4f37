#include "host/Host.h"
#include "host/Scene.h"
#include "host/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace QuillHost;

namespace {

// Records what the host tells it, in order, into a shared log.
struct Probe : Component {
    explicit Probe(std::vector<std::string>* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
    void awake() override { log_->push_back(tag_ + "awake"); }
    void onEnable() override { log_->push_back(tag_ + "enable"); }
    void onDisable() override { log_->push_back(tag_ + "disable"); }
    void start() override { log_->push_back(tag_ + "start"); }
    void update(float) override { ++updates; }
    void onDestroy() override { log_->push_back(tag_ + "destroy"); }
    int updates = 0;
    std::vector<std::string>* log_;
    std::string tag_;
};

struct Marker : Component {};

TEST(SceneGraphTest, FindsChildrenByPathAndKeepsSiblingOrder) {
    Host host;
    SceneObject* root = host.createObject("root");
    SceneObject* box = host.createObject("box", root);
    SceneObject* a = host.createObject("btn1", box);
    SceneObject* b = host.createObject("btn2", box);
    host.createObject("btn1", box); // same name: the first one is found

    EXPECT_EQ(root->find("box/btn1"), a);
    EXPECT_EQ(root->find("box/btn2"), b);
    EXPECT_EQ(root->find(""), root);
    EXPECT_EQ(root->find("box/none"), nullptr);
    EXPECT_EQ(root->find("box//btn1"), nullptr);
    EXPECT_EQ(root->find("box/"), nullptr);
    EXPECT_EQ(host.find("root/box/btn2"), b);
    EXPECT_EQ(b->path(), "root/box/btn2");
    EXPECT_EQ(root->parent(), nullptr);

    b->setAsFirstSibling();
    EXPECT_EQ(box->child(0), b);
    EXPECT_EQ(b->siblingIndex(), 0);
    EXPECT_EQ(a->siblingIndex(), 1);
    a->setSiblingIndex(99);
    EXPECT_EQ(a->siblingIndex(), 2);
}

TEST(SceneGraphTest, ActiveInHierarchyFollowsParentsAndDrivesEnableEvents) {
    std::vector<std::string> log; // outlives the host, which reports to it as it goes
    Host host;
    SceneObject* top = host.createObject("top");
    SceneObject* mid = host.createObject("mid", top);
    SceneObject* leaf = host.createObject("leaf", mid);
    auto* probe = leaf->addComponent<Probe>(&log);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));

    top->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    leaf->setActive(false);
    top->setActive(true);
    EXPECT_TRUE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "disable", "enable"}));

    host.step(1 / 60.f);
    host.step(1 / 60.f);
    EXPECT_EQ(probe->updates, 2);
    probe->setEnabled(false);
    host.step(1 / 60.f);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);

    // Moving under an inactive parent deactivates.
    SceneObject* off = host.createObject("off");
    off->setActive(false);
    probe->setEnabled(true);
    leaf->setParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(probe->isActiveAndEnabled());
}

// Writes its name into a shared log each frame; may switch another object
// on or off as it goes.
struct Ticker : Component {
    Ticker(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void update(float) override {
        log_->push_back(name_);
        if (toggle) toggle->setActive(!toggle->activeSelf());
        toggle = nullptr;
    }
    std::vector<std::string>* log_;
    std::string name_;
    SceneObject* toggle = nullptr;
};

TEST(SceneGraphTest, FrameCallsSkipParkedComponentsAndKeepTheirFirstOrder) {
    std::vector<std::string> log;
    Host host;
    SceneObject* parking = host.createObject("parking");
    parking->setActive(false);
    std::vector<SceneObject*> objects;
    std::vector<Ticker*> tickers;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(host.createObject(name));
        tickers.push_back(objects.back()->addComponent<Ticker>(&log, name));
    }
    auto frame = [&] {
        log.clear();
        host.step(1 / 60.f);
        return log;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d"}));

    objects[1]->setParent(parking);
    tickers[2]->setEnabled(false);
    EXPECT_EQ(frame(), (Names{"a", "d"}));

    // Woken again, each comes back in its place; one woken by an earlier
    // one's update runs in that same frame, one put away by it does not.
    objects[1]->setParent(nullptr);
    tickers[0]->toggle = objects[2];
    tickers[2]->setEnabled(true);
    objects[2]->setActive(false);
    tickers[1]->toggle = objects[3];
    EXPECT_EQ(frame(), (Names{"a", "b", "c"}));

    objects[0]->destroy();
    objects[3]->setActive(true);
    EXPECT_EQ(frame(), (Names{"a", "b", "c", "d"})); // destroyed at the end of the frame
    host.createObject("e")->addComponent<Ticker>(&log, "e");
    EXPECT_EQ(frame(), (Names{"b", "c", "d", "e"}));
}

TEST(SceneGraphTest, DestroyWaitsForTheEndOfTheFrame) {
    std::vector<std::string> log; // outlives the host, which reports to it as it goes
    Host host;
    SceneObject* parent = host.createObject("parent");
    SceneObject* child = host.createObject("child", parent);
    child->addComponent<Probe>(&log, "c:");
    parent->addComponent<Probe>(&log, "p:");
    auto weakChild = child->weak();

    parent->destroy();
    EXPECT_TRUE(parent->isDestroyed());
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(host.find("parent"), parent); // still there until the frame ends
    EXPECT_TRUE(weakChild);

    host.step(1 / 60.f);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(host.find("parent"), nullptr);
    // Parent first, each told disable then destroy.
    auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
    EXPECT_LT(at("p:destroy"), at("c:destroy"));
    EXPECT_LT(at("c:disable"), at("c:destroy"));
}

TEST(SceneGraphTest, AnObjectFreedGraduallyIsGoneAtTheUsualTimeAndItsMemoryFollowsOverTheNextFrames) {
    // Counts the frees of its kind.
    struct Counted : Component {
        explicit Counted(int* freed) : freed_(freed) {}
        ~Counted() override { ++*freed_; }
        int* freed_;
    };
    std::vector<std::string> log;
    int freed = 0;
    Host host;
    SceneObject* window = host.createObject("window");
    window->setFreedGradually(true);
    window->addComponent<Probe>(&log, "w:");
    std::vector<WeakRef<Component>> parts;
    constexpr int kParts = 40;
    for (int i = 0; i < kParts; ++i) {
        SceneObject* part = host.createObject("part" + std::to_string(i), i % 2 ? window->child(0) : window);
        parts.push_back(part->addComponent<Counted>(&freed)->weak());
    }
    auto weakWindow = window->weak();

    window->destroy();
    host.step(1 / 60.f);
    EXPECT_FALSE(weakWindow);
    EXPECT_EQ(host.find("window"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "w:destroy"), 1) << "told in the frame it went";
    for (auto& part : parts) EXPECT_FALSE(part) << "every part reads as gone at once";
    EXPECT_LT(freed, kParts) << "not all freed in the frame it went";

    for (int frame = 0; frame < 10; ++frame) host.step(1 / 60.f);
    EXPECT_EQ(freed, kParts);
}

TEST(SceneGraphTest, ComponentsByTypeIncludingChildren) {
    Host host;
    SceneObject* root = host.createObject("root");
    SceneObject* hidden = host.createObject("hidden", root);
    hidden->setActive(false);
    auto* inHidden = hidden->addComponent<Marker>();
    EXPECT_EQ(root->getComponent<Marker>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Marker>(true), inHidden);
    SceneObject* shown = host.createObject("shown", root);
    auto* inShown = shown->addComponent<Marker>();
    EXPECT_EQ(root->getComponentInChildren<Marker>(), inShown);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(shown->getComponentInParent<Marker>(), inShown);

    inShown->destroy();
    EXPECT_EQ(shown->getComponent<Marker>(), nullptr);
    host.step(0.f);
    EXPECT_TRUE(shown->components().empty());
}

TEST(SceneGraphTest, KeptObjectsSurviveSceneLoads) {
    Host host;
    int built = 0;
    host.registerScene("Battle", [&](Scene& s) {
        ++built;
        EXPECT_EQ(s.name(), "Battle");
        host.createObject("table");
    });
    SceneObject* kept = host.createObject("runner");
    kept->dontDestroyOnLoad();
    auto keptRef = kept->weak();
    auto goneRef = host.createObject("menu")->weak();

    host.loadScene("Battle");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(host.activeScene().name(), "Battle");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(host.find("runner"), kept);
    EXPECT_NE(host.find("table"), nullptr);

    // During a step the load happens when the step ends.
    struct Loader : Component {
        void update(float) override { host().loadScene("Empty"); }
    };
    host.find("table")->addComponent<Loader>();
    host.step(1 / 60.f);
    EXPECT_EQ(host.activeScene().name(), "Empty");
    EXPECT_EQ(host.find("table"), nullptr);
    EXPECT_TRUE(keptRef);
}

TEST(SceneGraphTest, WorldTransformsComposeAndInvert) {
    Host host;
    SceneObject* a = host.createObject("a");
    a->setLocalPosition({100, 50, 0});
    a->setLocalScale({2, 2, 1});
    a->setLocalEulerAngles({0, 0, 90});
    SceneObject* b = host.createObject("b", a);
    b->setLocalPosition({10, 0, 0});

    Vector3 p = b->position();
    EXPECT_NEAR(p.x, 100.f, 1e-3f);
    EXPECT_NEAR(p.y, 70.f, 1e-3f);
    Vector3 back = a->inverseTransformPoint(p);
    EXPECT_NEAR(back.x, 10.f, 1e-3f);
    EXPECT_NEAR(back.y, 0.f, 1e-3f);

    // Re-parenting with worldPositionStays keeps the world position.
    SceneObject* c = host.createObject("c");
    c->setLocalPosition({-5, 5, 0});
    b->setParent(c, true);
    EXPECT_NEAR(b->position().x, 100.f, 1e-3f);
    EXPECT_NEAR(b->position().y, 70.f, 1e-3f);
    EXPECT_NEAR(b->eulerAngles().z, 90.f, 1e-2f);
    EXPECT_NEAR(b->localScale().x, 2.f, 1e-4f);

    // Moving a parent moves its children.
    c->setLocalPosition({0, 0, 0});
    EXPECT_NEAR(b->position().x, 105.f, 1e-3f);
    // A parent cannot go under its own child.
    c->setParent(b);
    EXPECT_EQ(c->parent(), nullptr);
}

// Each object keeps its own local matrix apart from its world matrix: a
// parent that turns or moves must still reach every child below it, an
// unmoved child must follow its parent exactly, and a child's own change or
// a change of the rectangle it is anchored in must be seen.
TEST(SceneGraphTest, KeptMatricesFollowEveryChangeAboveAndOfTheirOwn) {
    Host host;
    SceneObject* table = host.createObject("table");
    RectTransform& tr = table->addRectTransform();
    tr.setSizeDelta({400, 200});
    SceneObject* holder = host.createObject("holder", table); // unmoved: the parent's matrix is its own
    RectTransform& hr = holder->addRectTransform();
    hr.setAnchors({0, 0}, {1, 1});
    hr.setSizeDelta({0, 0});
    SceneObject* card = host.createObject("card", holder);
    RectTransform& cr = card->addRectTransform();
    cr.setAnchors({1, 0}, {1, 0});
    cr.setSizeDelta({20, 20});
    cr.setAnchoredPosition({-10, 10});
    auto near = [](Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; };
    ASSERT_TRUE(near(card->position(), {190, -90, 0})) << "anchored at the right edge of the table";

    // The table tilts and turns: the card two levels down goes with it.
    table->setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(near(card->position(), {90, 190, 0}));
    EXPECT_TRUE(cr.containsWorldPoint({90, 190}));
    EXPECT_FALSE(cr.containsWorldPoint({190, -90}));
    table->setLocalEulerAngles({0, 0, 0});
    table->setLocalPosition({5, 5, 0});
    EXPECT_TRUE(near(card->position(), {195, -85, 0}));
    // The holder moves after it was read unmoved: no longer the parent's matrix.
    holder->setLocalPosition({0, 100, 0});
    EXPECT_TRUE(near(card->position(), {195, 15, 0}));
    holder->setLocalScale({2, 2, 1});
    EXPECT_TRUE(near(card->position(), {385, -75, 0}));
    holder->setLocalScale({1, 1, 1});
    holder->setLocalPosition({0, 0, 0});
    // Its own turn and the table's new size (its anchor moves) are both seen.
    card->setLocalEulerAngles({0, 0, 180});
    tr.setSizeDelta({600, 200});
    EXPECT_TRUE(near(card->position(), {295, -85, 0}));
    EXPECT_TRUE(cr.containsWorldPoint({295 + 8, -85 - 8})) << "turned half round about its centre";
    // Moved to another parent, it is placed from there.
    SceneObject* other = host.createObject("other");
    other->setLocalPosition({1000, 0, 0});
    card->setParent(other, false);
    EXPECT_TRUE(near(card->position(), {990, 10, 0}));
}

TEST(SceneGraphTest, RectTransformPlacesByAnchorsAndPivot) {
    Host host;
    SceneObject* panel = host.createObject("panel");
    RectTransform& pr = panel->addRectTransform();
    pr.setSizeDelta({400, 200});
    pr.setAnchoredPosition({200, 100}); // panel spans (0,0)..(400,200)

    SceneObject* corner = host.createObject("corner", panel);
    RectTransform& cr = corner->addRectTransform();
    cr.setAnchors({1, 1}, {1, 1});
    cr.setPivot({1, 1});
    cr.setSizeDelta({50, 20});
    cr.setAnchoredPosition({-10, -10});
    Rect w = cr.worldRect();
    EXPECT_NEAR(w.x, 340.f, 1e-3f);
    EXPECT_NEAR(w.y, 170.f, 1e-3f);
    EXPECT_NEAR(w.width, 50.f, 1e-3f);

    SceneObject* fill = host.createObject("fill", panel);
    RectTransform& fr = fill->addRectTransform();
    fr.setAnchors({0, 0}, {1, 1});
    fr.setSizeDelta({-20, -20});
    EXPECT_EQ(fr.rect().size(), (Vector2{380, 180}));
    pr.setSizeDelta({600, 200});
    EXPECT_EQ(fr.rect().size(), (Vector2{580, 180}));
    EXPECT_NEAR(cr.worldRect().x, 440.f, 1e-3f); // followed the parent's right edge
    EXPECT_TRUE(cr.containsWorldPoint({460, 180}));
    EXPECT_FALSE(cr.containsWorldPoint({430, 180}));

    // Turned a quarter: the hit area turns too.
    corner->setLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(cr.containsWorldPoint({430 + 49, 180 - 5}));
}

TEST(SceneGraphTest, CopyOfAnObjectIsIndependent) {
    Host host;
    SceneObject* src = host.createObject("card");
    src->addRectTransform().setSizeDelta({10, 20});
    host.createObject("face", src)->setActive(false);
    SceneObject* copy = host.instantiate(*src, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, src);
    ASSERT_NE(copy->find("face"), nullptr);
    EXPECT_FALSE(copy->find("face")->activeSelf());
    EXPECT_EQ(copy->rectTransform()->sizeDelta(), (Vector2{10, 20}));
}

TEST(SceneGraphTest, CopyUnderAnotherParentKeepsItsAnchoredLayout) {
    Host host;
    auto makeParent = [&](const char* name, float width) {
        SceneObject* p = host.createObject(name);
        p->addRectTransform().setSizeDelta({width, 50});
        return p;
    };
    // A stretched line with a marker pinned to its right edge.
    auto makeLine = [&](SceneObject* parent) {
        SceneObject* line = host.createObject("line", parent);
        line->addRectTransform().setAnchors({0, 0}, {1, 1});
        SceneObject* end = host.createObject("end", line);
        RectTransform& er = end->addRectTransform();
        er.setAnchors({1, 0.5f}, {1, 0.5f});
        er.setSizeDelta({10, 10});
        end->setLocalPosition({end->localPosition().x, end->localPosition().y, 3});
        return line;
    };
    SceneObject* wide = makeParent("wide", 1000);
    SceneObject* narrow = makeParent("narrow", 200);
    SceneObject* original = makeLine(wide);
    SceneObject* builtInPlace = makeLine(narrow);

    SceneObject* copy = host.instantiate(*original, narrow);
    SceneObject* copiedEnd = copy->find("end");
    ASSERT_NE(copiedEnd, nullptr);
    EXPECT_EQ(copiedEnd->position(), builtInPlace->find("end")->position());
    EXPECT_NE(copiedEnd->position(), original->find("end")->position());
    EXPECT_FLOAT_EQ(copiedEnd->localPosition().z, 3.f);
}

} // namespace

namespace {

// A component that takes other objects down with it at once.
struct TakesDown : Component {
    std::vector<SceneObject*> victims;
    void onDestroy() override {
        for (SceneObject* v : victims) host().destroyImmediate(v);
    }
};

TEST(SceneGraphTest, OnDestroyMayDestroyOthersAtOnce) {
    Host host;
    SceneObject* parent = host.createObject("parent");
    SceneObject* child = host.createObject("child", parent);
    host.createObject("grandchild", child);
    SceneObject* other = host.createObject("other");
    auto* t = parent->addComponent<TakesDown>();
    t->victims = {child, other, parent}; // its own child, a stranger, itself
    auto parentRef = parent->weak();
    parent->destroy();
    host.step(1 / 60.f);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(host.find("other"), nullptr);
    EXPECT_EQ(host.activeScene().rootCount(), 0);
}

} // namespace
