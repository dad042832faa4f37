// The table card's view: the pile of faces by life count, its fan, and the
// markers and effects it spreads over every face.
#include "support/ViewTestHost.h"
#include "presentation/CacheManager.h"

#include "battle/CardViewComponents.h"
#include "host/Templates.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "card_view/CardProto.h"
#include "battle/MainCardProto.h"
#include "data/CardData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/Text.h"

#include <functional>

using QuillFrameWork::CacheManager;
using QuillFrameWork::CardType;
using QuillHost::SceneObject;

namespace {

// A card that only counts how often the view asks it to draw.
class DrawCountingCard : public CardObject {
public:
    // Each counter goes up once per face asked for, so one redraw of a three-face pile adds 3. The
    // overrides do not call the base class, so the faces get no content from the card.
    int defaultDraws = 0;
    int lifeDraws = 0;
    int dragDraws = 0;
    void refreshDefaultUI(CardProto&) override { ++defaultDraws; }
    void refreshLifeUI(CardProto&) override { ++lifeDraws; }
    void refreshDragUI(CardProto&, CardEventType, CardObject*) override { ++dragDraws; }
};

// Counts label redraws, which come once per redraw of the view and not once per face.
class CountingSkill : public CardSkill {
public:
    int redraws = 0;
    void refleshSkillShow() override { ++redraws; }
};

// Joins one card, held by value, to one view taken from the pool. Tests steer the view through
// record.cardType and the face count, then read the faces in cardProtoList, which runs from the
// bottom face to the top one.
class MainCardProtoTest : public ViewTestHost {
protected:
    MainCardProtoTest() {
        registerCardViewComponents();
        // No text table needed: names are not what these tests look at.
        QuillFrameWork::TextLib::Instance().dicOpenStrCSVs[QuillFrameWork::EnumStrCsvType::UIText];
        record.cardType = CardType::Monster;
        // The card keeps a pointer to the fixture's record, so a test that changes record.cardType
        // changes the kind of this card at once.
        card.cardData = &record;
        card.activeData = std::make_unique<CardActiveData>();
        card.activeData->init(3, 3, 3, 0);
        SceneObject* o = CacheManager::Instance().popMainCardProto(root);
        // May stay null if the template fails to load. Each test that uses the view asserts on it
        // first, and the destructor checks it too.
        view = o ? o->getComponent<MainCardProto>() : nullptr;
        if (view) view->cardObject = &card;
    }
    // Runs after the test body has returned, when the locals captured by its listeners are gone.
    // The listeners must be cleared before destroyAction, which gives faces back and could
    // otherwise call into dead variables.
    ~MainCardProtoTest() override {
        if (view) {
            // Tests listen with lambdas on their own locals.
            view->onAddCardProtoAction.clear();
            view->onRemoveCardProtoAction.clear();
            view->destroyAction();
        }
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        // Pooled objects belong to this host; the next test gets fresh pools.
        QuillFrameWork::CacheManager::DestroyInstance();
    }
    // Angles about z in pile order, bottom face first, so the expected lists can be compared
    // directly.
    std::vector<float> angles() const {
        std::vector<float> out;
        for (CardProto* f : view->cardProtoList) out.push_back(f->owner().localEulerAngles().z);
        return out;
    }

    // Declared before the card, so it is destroyed after the card that points to it.
    QuillFrameWork::CardData record;
    DrawCountingCard card;
    MainCardProto* view = nullptr;
};

TEST_F(MainCardProtoTest, ShippedTemplateLoads) {
    EXPECT_NE(host.templates().load("Prefabs/UI/Parts/MainCardProto"), nullptr) << host.templates().lastError();
}

// A normal pile spreads 10 degrees per face around the middle: three faces give 10, 0, -10 and two
// give 5, -5. A boss pile keeps its top face upright and turns each lower one 4 degrees further,
// so three give 8, 4, 0. A waiting card, or a view without a card, lies flat.
TEST_F(MainCardProtoTest, PileFansByLifeCount) {
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* what;
        CardType type;
        bool waiting;
        bool withCard;
        int faces;
        std::vector<float> angles;
    };
    const std::vector<Case> cases{
        {"normal three", CardType::Monster, false, true, 3, {10.f, 0.f, -10.f}},
        {"normal two", CardType::Monster, false, true, 2, {5.f, -5.f}},
        {"normal one", CardType::Monster, false, true, 1, {0.f}},
        {"boss three", CardType::Boss, false, true, 3, {8.f, 4.f, 0.f}},
        {"boss two", CardType::Boss, false, true, 2, {4.f, 0.f}},
        {"waiting", CardType::Monster, true, true, 3, {0.f, 0.f, 0.f}},
        {"no card", CardType::Monster, false, false, 3, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the faces of the previous case while the record still has that case's kind. It
        // also drops the view's card, which is why the card is set again below.
        view->destroyAction();
        record.cardType = c.type;
        card.isInWaitQueue = c.waiting;
        view->cardObject = &card;
        view->checkCardProtoCount(c.faces, true);
        // The card is taken away only after the faces are laid, so the case has three faces to
        // turn and not an empty pile.
        if (!c.withCard) view->cardObject = nullptr;
        view->refreshCardProtoRotation();
        EXPECT_EQ(angles(), c.angles);
    }
}

// Follows one pile through shrinking, the lower limit and growing again, watching both the
// listeners and the pool.
TEST_F(MainCardProtoTest, LosingLifeDropsTopFacesAndTheLastStandsUpright) {
    ASSERT_NE(view, nullptr);
    int added = 0;
    std::vector<CardProto*> removed;
    view->onAddCardProtoAction.add(this, [&](CardProto*) { ++added; });
    view->onRemoveCardProtoAction.add(this, [&](CardProto* f) { removed.push_back(f); });
    view->checkCardProtoCount(3, true);
    ASSERT_EQ(view->cardProtoList.size(), 3u);
    EXPECT_EQ(added, 3);
    // A copy, since the view's own list shrinks and the order of removal is checked against the
    // old positions.
    std::vector<CardProto*> before = view->cardProtoList;
    for (CardProto* f : before) EXPECT_EQ(f->owner().parent(), &view->owner());

    view->checkCardProtoCount(1, true);
    ASSERT_EQ(view->cardProtoList.size(), 1u);
    EXPECT_EQ(view->topProto(), before[0]) << "faces go from the top";
    // Going from three to one removes index 2 and then index 1, so listeners hear of the top face
    // first.
    EXPECT_EQ(removed, (std::vector<CardProto*>{before[2], before[1]}));
    // The remaining face stood at 10 degrees in the pile of three. checkCardProtoCount turns it
    // upright itself, with no separate rotation call.
    EXPECT_EQ(angles(), (std::vector<float>{0.f}));
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), 2);

    view->checkCardProtoCount(0, true);
    EXPECT_EQ(view->cardProtoList.size(), 1u) << "a card always shows one face";
    view->checkCardProtoCount(5, false);
    EXPECT_EQ(view->cardProtoList.size(), 1u) << "a card that is not a pile shows one face";
    // Two faces lie in the pool from the earlier shrink. Growing from one to two takes one of
    // them, which leaves 1; a newly built face would have left 2.
    view->checkCardProtoCount(2, true);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), 1) << "a pooled face was used";
}

// The kind is set before the faces are laid because it decides which pool they come from. Both
// initAction and destroyAction empty the view, but initAction leaves the card in place for reuse
// while destroyAction lets it go.
TEST_F(MainCardProtoTest, BossFacesComeFromAndGoBackToTheBossPool) {
    ASSERT_NE(view, nullptr);
    record.cardType = CardType::Boss;
    view->checkCardProtoCount(2, true);
    ASSERT_EQ(view->cardProtoList.size(), 2u);
    for (CardProto* f : view->cardProtoList) EXPECT_NE(f->boss_interval_GO, nullptr);
    view->initAction();
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoBossIndex), 2);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), 0);
    EXPECT_EQ(view->cardObject, &card) << "initAction keeps the card";
    view->destroyAction();
    EXPECT_EQ(view->cardObject, nullptr);
}

TEST_F(MainCardProtoTest, RedrawsAskTheCardForEveryFaceAndItsSkillLabels) {
    ASSERT_NE(view, nullptr);
    CountingSkill skill;
    card.skillObjectList.push_back(&skill);
    view->checkCardProtoCount(3, true);
    // Laying the faces already redraws them, so the count is 3 before any refresh is asked for.
    EXPECT_EQ(card.defaultDraws, 3);
    EXPECT_EQ(skill.redraws, 1);
    // The view takes the size of its top face, so the two rectangles must agree.
    EXPECT_EQ(view->owner().rectTransform()->size(), view->topProto()->owner().rectTransform()->size());
    view->refreshLifeUI();
    EXPECT_EQ(card.lifeDraws, 3);
    view->refreshDragUI(QuillFrameWork::CardEventType::Atk, nullptr);
    EXPECT_EQ(card.dragDraws, 3);

    // Without a card the refresh calls must return quietly, leaving the counters at their old
    // values.
    view->cardObject = nullptr;
    view->refreshDefaultUI();
    view->refreshLifeUI();
    EXPECT_EQ(card.defaultDraws, 3) << "no card, nothing drawn";
    EXPECT_EQ(card.lifeDraws, 3);
    // The list holds a plain pointer to a local that dies with this body, while the card lives on
    // into the fixture's destructor.
    card.skillObjectList.clear();
}

// For a normal pile the flag reaches all the faces alike. For a boss, clearing grey reaches just
// the top face: of three, indexes 0 and 1 stay grey and index 2 gets its colour back.
TEST_F(MainCardProtoTest, GreyFollowsTheCardButLowerBossFacesStayGrey) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(3, true);
    view->setGray(true);
    for (CardProto* f : view->cardProtoList) EXPECT_TRUE(f->isGray());
    view->setGray(false);
    for (CardProto* f : view->cardProtoList) EXPECT_FALSE(f->isGray());

    view->destroyAction();
    record.cardType = CardType::Boss;
    view->cardObject = &card;
    view->checkCardProtoCount(3, true);
    view->setGray(false);
    EXPECT_TRUE(view->cardProtoList[0]->isGray());
    EXPECT_TRUE(view->cardProtoList[1]->isGray());
    EXPECT_FALSE(view->cardProtoList[2]->isGray());
}

// Each call that switches a hurt preview on takes the next free marker on both faces, so 3 and
// then 5 show as -3 and -5 side by side and not as a sum. One call with false takes them all down,
// whatever number it is given.
TEST_F(MainCardProtoTest, HurtPreviewsStackUpOnSeparateMarkersAndClearTogether) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(2, true);
    view->setPreHurtActive(true, 3);
    view->setPreHurtActive(true, 5);
    for (CardProto* f : view->cardProtoList) {
        // Stops the test before the indexes below could run past a template with too few markers.
        ASSERT_GE(f->hurtProshowList.size(), 3u);
        EXPECT_TRUE(f->hurtProshowList[0]->activeSelf());
        EXPECT_TRUE(f->hurtProshowList[1]->activeSelf());
        EXPECT_FALSE(f->hurtProshowList[2]->activeSelf());
        EXPECT_EQ(f->previewHurtText[0]->text(), "-3");
        EXPECT_EQ(f->previewHurtText[1]->text(), "-5");
    }
    view->setPreHurtActive(false, 0);
    for (CardProto* f : view->cardProtoList)
        for (SceneObject* mark : f->hurtProshowList) EXPECT_FALSE(mark->activeSelf());
}

// Heal, death and block appear on both faces, while clock and defence changes appear on the top
// face alone. Note the argument order: the round marker takes text and then colour, the defence
// marker colour and then text.
TEST_F(MainCardProtoTest, OtherMarkersOnAndOff) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(2, true);
    CardProto* bottom = view->cardProtoList[0];
    CardProto* top = view->topProto();

    view->setPreViewCureActive(true, 4);
    view->setProViewDeathActive(true);
    view->setProHurtShow(true, "格挡");
    view->setPreViewRoundActive(true, "+1", CardProto::nameColor_Green);
    view->setPreViewDefenceActive(true, CardProto::nameColor_Red2, "-2");
    for (CardProto* f : view->cardProtoList) {
        EXPECT_TRUE(f->healProshow->activeSelf());
        EXPECT_EQ(f->previewHealText->text(), "4");
        EXPECT_TRUE(f->deadProshow->activeSelf());
        EXPECT_TRUE(f->blockProshow->activeSelf());
        EXPECT_EQ(f->previewBlockText->text(), "格挡");
    }
    EXPECT_TRUE(top->clock_change_proShow->activeSelf());
    EXPECT_EQ(top->previewClockChangeText->text(), "+1");
    EXPECT_EQ(top->previewClockChangeText->color(), CardProto::nameColor_Green);
    EXPECT_TRUE(top->def_change_proShow->activeSelf());
    EXPECT_EQ(top->previewDefChangeText->text(), "-2");
    EXPECT_EQ(top->previewDefChangeText->color(), CardProto::nameColor_Red2);
    EXPECT_FALSE(bottom->clock_change_proShow->activeSelf()) << "only the top face";
    EXPECT_FALSE(bottom->def_change_proShow->activeSelf());

    view->setPreViewCureActive(false, 0);
    view->setProViewDeathActive(false);
    view->setProHurtShow(false, "");
    view->setPreViewRoundActive(false, "", CardProto::nameColor_Normal);
    view->setPreViewDefenceActive(false, CardProto::nameColor_Normal, "");
    // The bottom face is checked as well, including the two markers that never went up on it.
    for (CardProto* f : view->cardProtoList)
        for (SceneObject* o : {f->healProshow, f->deadProshow, f->blockProshow, f->clock_change_proShow,
                               f->def_change_proShow})
            EXPECT_FALSE(o->activeSelf());
}

// Every card on the table hides its preview on each aim change; the view
// remembers when all its markers are down so that the many cards with none
// up skip the work. Whatever was put up last, and a face that came since,
// must still come down.
TEST_F(MainCardProtoTest, HidingThePreviewTakesDownWhateverWentUpSinceTheLastTime) {
    ASSERT_NE(view, nullptr);
    // This test goes through the card's own preview methods, which need the link from card to
    // view. The fixture sets only the link from view to card.
    card.mainCardProto = view;
    view->checkCardProtoCount(2, true);
    // Looks at the scene objects themselves and not at what the view remembers, so a wrongly
    // skipped hide is seen.
    auto anyUp = [&] {
        for (CardProto* f : view->cardProtoList) {
            for (SceneObject* mark : f->hurtProshowList)
                if (mark->activeSelf()) return true;
            for (SceneObject* o :
                 {f->healProshow, f->deadProshow, f->blockProshow, f->clock_change_proShow, f->def_change_proShow})
                if (o && o->activeSelf()) return true;
        }
        return false;
    };
    const struct {
        const char* name;
        std::function<void()> putUp;
    } markers[] = {
        {"hurt", [&] { card.setPreHurtActive(true, 2); }},
        {"heal", [&] { card.setPreViewCureActive(true, 3); }},
        {"death", [&] { card.setPreViewDeathActive(true); }},
        {"clock", [&] { card.setPreViewRoundActive(true, 1); }},
        {"defence", [&] { card.setPreViewDefenceActive(true, -1); }},
        {"block", [&] { card.setProHurtShow(true, "x"); }},
    };
    for (const auto& m : markers) {
        // Leaves the view remembering that nothing is up. The next marker must undo that memory,
        // or the hide after it would be skipped and the marker would stay.
        card.hidePreview(); // nothing up: may skip
        m.putUp();
        ASSERT_TRUE(anyUp()) << m.name;
        card.hidePreview();
        EXPECT_FALSE(anyUp()) << m.name;
        // The second round catches a memory that is reset by the first showing only.
        m.putUp();
        card.hidePreview();
        EXPECT_FALSE(anyUp()) << m.name << ", put up again after being taken down";
    }
    // A face that comes after the markers went down may bring one up with it.
    card.hidePreview();
    view->checkCardProtoCount(3, true);
    // Set on the scene object directly, past the view's methods, so the view is not told of it.
    // The arrival of the new face alone must make the next hide do its work.
    view->topProto()->deadProshow->setActive(true);
    card.hidePreview();
    EXPECT_FALSE(anyUp()) << "the new face's marker";
}

// At half time the alpha must lie strictly between start and goal, with loose bounds that do not
// fix the shape of the curve. The extra frame at the end makes up for time that advances in whole
// frames.
TEST_F(MainCardProtoTest, FacesFadeToTheAlphaInAQuarterSecond) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(2, true);
    view->setCardProtoAlpha(0.2f);
    runFor(MainCardProto::alpha_fade_time / 2.f);
    for (CardProto* f : view->cardProtoList) {
        EXPECT_LT(f->canvasGroup->getAlpha(), 0.99f);
        EXPECT_GT(f->canvasGroup->getAlpha(), 0.21f);
    }
    runFor(MainCardProto::alpha_fade_time / 2.f + kFrame);
    for (CardProto* f : view->cardProtoList) EXPECT_FLOAT_EQ(f->canvasGroup->getAlpha(), 0.2f);
}

TEST_F(MainCardProtoTest, RoundClockTriggersUnlessTheCardIsOver) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(1, true);
    QuillHost::Animator* clock = view->topProto()->clockAnimator;
    ASSERT_NE(clock, nullptr);
    // The clock is switched on and given a frame before the first trigger, so its animator is
    // running when the values arrive.
    view->topProto()->clockObj->setActive(true);
    frames(1);
    // Values 2, 1 and 0 have states of their own, and 5 stands for a larger value that falls back
    // to normal. It comes last on purpose: the check below then starts from normal, where a
    // wrongly played 0 would show as last0.
    const std::vector<std::pair<int, std::string>> cases{{2, "last2"}, {1, "last1"}, {0, "last0"}, {5, "normal"}};
    for (auto& [value, state] : cases) {
        view->playRoundAni(value);
        frames(1);
        EXPECT_EQ(clock->currentState(), state) << value;
    }
    // Marks the card as over without touching its numbers, so the flag alone has to hold the
    // trigger back.
    card.activeData->forceOver = true;
    view->playRoundAni(0);
    frames(1);
    EXPECT_EQ(clock->currentState(), "normal");
}

// Two faces asked twice for the same unknown picture give 2 messages and not 4, because a face
// does not report a name it already has. The empty name leaves the earlier one in place, as
// picAniName shows, and the sprite falls back to a name built from the picture's.
TEST_F(MainCardProtoTest, MissingAnimationSetIsReportedOncePerFace) {
    ASSERT_NE(view, nullptr);
    view->checkCardProtoCount(2, true);
    QuillFrameWork::LogCapture log;
    view->playAni("no_such_picture");
    view->playAni("no_such_picture");
    view->playAni("");
    EXPECT_EQ(log.count("没有找到对应的动画：no_such_picture"), 2);
    for (CardProto* f : view->cardProtoList) {
        EXPECT_EQ(f->picAniName, "no_such_picture");
        EXPECT_EQ(f->pic->sprite(), "silhouette:no_such_picture");
    }
}

// Checks order and identity: the address seen by the listener must be that of the event passed in,
// so changes a listener makes reach the sender. Drag arrives at the move listeners and Exit at the
// leave listeners, while Click is not handled.
TEST_F(MainCardProtoTest, PointerEventsAreForwardedUnchanged) {
    ASSERT_NE(view, nullptr);
    using K = QuillHost::PointerEventKind;
    std::vector<std::string> seen;
    QuillHost::PointerEventData* last = nullptr;
    auto recorder = [&](const char* what) {
        // The label is captured by value because the parameter is gone once recorder returns; the
        // list and the last pointer are captured by reference and outlive the calls.
        return [&, what](QuillHost::PointerEventData& d) {
            seen.push_back(what);
            last = &d;
        };
    };
    view->onBeginDragAction.add(this, recorder("begin"));
    view->onDragMoveAction.add(this, recorder("move"));
    view->onEndDragAction.add(this, recorder("end"));
    view->onDropAction.add(this, recorder("drop"));
    view->onPointerEnter.add(this, recorder("enter"));
    view->onPointerLeave.add(this, recorder("leave"));
    QuillHost::PointerEventData data;
    for (K kind : {K::Enter, K::BeginDrag, K::Drag, K::EndDrag, K::Drop, K::Exit}) {
        EXPECT_TRUE(view->handlesPointer(kind));
        view->onPointerEvent(kind, data);
        EXPECT_EQ(last, &data);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "begin", "move", "end", "drop", "leave"}));
    EXPECT_FALSE(view->handlesPointer(K::Click));
}

} // namespace
