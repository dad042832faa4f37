// Card faces: the shipped templates carry every part, and the face's own
// effects (grey, popups, flashes) behave with the timing the logic waits on.
#include "support/ViewTestHost.h"

#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/Image.h"
#include "host/Templates.h"
#include "host/Text.h"

using QuillHost::SceneObject;

namespace {

class CardProtoTest : public ViewTestHost {
protected:
    // Returns null after recording a failure when the template does not load, so callers assert on
    // the result before they use it.
    CardProto* makeFace(const char* path = "Prefabs/UI/Parts/CardProto") {
        SceneObject* o = host.instantiate(path, root);
        EXPECT_NE(o, nullptr) << host.templates().lastError();
        if (!o) return nullptr;
        CardProto* face = o->getComponent<CardProto>();
        EXPECT_NE(face, nullptr);
        return face;
    }
};

TEST_F(CardProtoTest, ShippedTemplatesLoad) {
    for (const char* path : {"Prefabs/UI/Parts/CardProto",
                             "Prefabs/UI/Parts/CardProto_Boss", "Prefabs/UI/Parts/SkillNameText",
                             "Prefabs/UI/Parts/PopText", "Prefabs/Effect/HurtPrefab",
                             "Prefabs/Effect/SymbolMissileRed"}) {
        EXPECT_NE(host.templates().load(path), nullptr) << path << ": " << host.templates().lastError();
    }
    // Animator controllers are read through the host's assets, not its templates, so they need
    // their own loop and their own error text.
    for (const char* path : {"Prefabs/UI/Parts/Anima/RoundClock", "Prefabs/UI/Parts/Anima/Recommend"})
        EXPECT_NE(host.assets().controller(path), nullptr) << path << ": " << host.assets().lastError();
}

TEST_F(CardProtoTest, FacesBindEveryPart) {
    for (const char* path : {"Prefabs/UI/Parts/CardProto", "Prefabs/UI/Parts/CardProto_Boss"}) {
        SCOPED_TRACE(path);
        CardProto* f = makeFace(path);
        ASSERT_NE(f, nullptr);
        // Pointers of unrelated types fit one list as const void*, so a single loop can check
        // them. A failure names the template through the trace above, but not the part.
        for (const void* part : std::initializer_list<const void*>{
                 f->self, f->lightStatePic, f->backPic, f->cardName, f->cardNum, f->cardContent, f->defGo,
                 f->defNum, f->cardTypeName, f->eftNamesPt, f->eftNameText, f->clockObj, f->clockAnimator,
                 f->roundText, f->roundPoint, f->pic, f->animator, f->lifeIconGroupObject,
                 f->recommendEft_animator, f->text_action, f->healProshow, f->previewHealText, f->deadProshow,
                 f->blockProshow, f->previewBlockText, f->clock_change_proShow, f->previewClockChangeText,
                 f->def_change_proShow, f->previewDefChangeText, f->cureObj, f->cureText, f->canvasGroup,
                 f->reverseSideObject, f->mainObject})
            EXPECT_NE(part, nullptr);
        EXPECT_EQ(f->lifeIconList.size(), f->disLifeIconList.size());
        EXPECT_GE(f->lifeIconList.size(), 5u);
        // Corner i must carry the name i, so the list has to be in number order: sorted as text,
        // "10" would come right after "1" and the check at index 2 would fail.
        ASSERT_EQ(f->typeCorners.size(), 11u);
        for (size_t i = 0; i < f->typeCorners.size(); ++i) EXPECT_EQ(f->typeCorners[i]->name(), std::to_string(i));
        EXPECT_GE(f->hurtProshowList.size(), 3u);
        // Asserted and not just expected, since hurt previews and their texts are matched by
        // index.
        ASSERT_EQ(f->previewHurtText.size(), f->hurtProshowList.size());
        for (auto* t : f->previewHurtText) EXPECT_NE(t, nullptr);
        EXPECT_FALSE(f->hurtObjList.empty());
        EXPECT_EQ(f->hurtTextList.size(), f->hurtObjList.size());
        EXPECT_FALSE(f->skillEffectViewObjList.empty());
        EXPECT_NE(f->reverseSideObject->backImage, nullptr);
        EXPECT_FALSE(f->initImgColors.empty());
    }
    // These parts are asked of the boss template only; the loop above covers what both templates
    // share.
    CardProto* boss = makeFace("Prefabs/UI/Parts/CardProto_Boss");
    EXPECT_NE(boss->boss_interval_GO, nullptr);
    EXPECT_FALSE(boss->bossLifeList.empty());
}

TEST_F(CardProtoTest, GrayTurnsEveryImageGreyAndBack) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    f->backPic->setColor({0.9f, 0.8f, 0.7f, 1.f});
    // The list holds the colours that setGray(false) puts back. It was filled before the test
    // recoloured backPic, so it is rebuilt here with the new colour; otherwise the old one would
    // return.
    f->initImgColors.clear();
    f->initImgColors.emplace_back(f->backPic, f->backPic->color());
    f->setGray(true);
    EXPECT_EQ(f->backPic->color(), CardProto::grayColor);
    f->setGray(false);
    EXPECT_EQ(f->backPic->color(), (QuillHost::Color{0.9f, 0.8f, 0.7f, 1.f}));

    // The second face keeps the list it was made with, and goes grey without being turned back.
    // resetDisplay alone must restore each image, or a pooled face would come back grey.
    CardProto* g = makeFace();
    g->setGray(true);
    for (auto& [img, color] : g->initImgColors) EXPECT_EQ(img->color(), CardProto::grayColor);
    g->resetDisplay();
    for (auto& [img, color] : g->initImgColors) EXPECT_EQ(img->color(), color);
}

TEST_F(CardProtoTest, PooledFaceForgetsItsLastCardsMirrorAndHiddenLife) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->pic, nullptr);
    ASSERT_NE(f->lifeIconGroupObject, nullptr);
    QuillHost::SceneObject& picture = f->pic->owner();
    QuillHost::Vector3 scale = picture.localScale();
    // A negative x scale mirrors the picture. Only the sign is checked after the reset, not the
    // size.
    picture.setLocalScale({-scale.x, scale.y, scale.z});
    f->lifeIconGroupObject->setActive(false);
    f->resetDisplay();
    EXPECT_GT(picture.localScale().x, 0.f);
    EXPECT_TRUE(f->lifeIconGroupObject->activeSelf());
}

TEST_F(CardProtoTest, HurtPopupsAreTakenInOrderThenTheFirstAgain) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    std::vector<SceneObject*> taken;
    // Takes every popup without playing one, so none comes back and the free stack runs empty.
    for (size_t i = 0; i < f->hurtObjList.size(); ++i) taken.push_back(f->getHurtObj());
    EXPECT_EQ(taken, f->hurtObjList);
    // With nothing free the first popup is handed out again, not null, so a burst of hits still
    // gets a spot.
    EXPECT_EQ(f->getHurtObj(), f->hurtObjList.front());
    // The reset refills the stack, and the next take starts from the front again.
    f->resetDisplay();
    EXPECT_EQ(f->getHurtObj(), f->hurtObjList.front());
}

// The hit's callback releases the table; it must run after exactly two
// steps (0.3 s) of game time.
TEST_F(CardProtoTest, HurtCallbackRunsAfterTwoStepTime) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    SceneObject* popup = f->getHurtObj();
    int calls = 0;
    double at = -1;
    // No frame has run in this test yet, so the host time stored in the callback can be compared
    // directly with two_step_time.
    f->showHurtAni(popup, [&] {
        ++calls;
        at = host.time().time();
    });
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(f->pendingAnimations(), 1);
    // Stops one frame short of the end, where the callback must not have run. The two frames after
    // it leave one spare for rounding in the summed frame times.
    runFor(CardProto::two_step_time - kFrame);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(at, CardProto::two_step_time, kFrame + 1e-4);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(f->pendingAnimations(), 0);
    // Runs well past the end to show that the callback does not fire a second time.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f->getHurtObj(), popup) << "the popup went back to the free stack";
}

TEST_F(CardProtoTest, HurtAtAPopupWithoutTextOrWithoutPopupCallsBackAtOnce) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    // Texts and popups share an index, so this leaves popup 0 without its text. No frame runs in
    // this test: both callbacks must come from inside showHurtAni, or the table would stay held.
    f->hurtTextList[0] = nullptr;
    int calls = 0;
    f->showHurtAni(f->hurtObjList[0], [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    f->showHurtAni(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

// The spot was picked on the face that was on top when the projectile left;
// the hit lands on today's top face and still plays for 0.3 s.
TEST_F(CardProtoTest, HitAtAnotherFacesPopupKeepsItsTiming) {
    CardProto* gone = makeFace();
    CardProto* top = makeFace();
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(top, nullptr);
    SceneObject* spot = gone->getHurtObj();
    int calls = 0;
    // The popup belongs to one face and the animation to another. The top face must neither call
    // back at once for a popup it does not own nor keep it afterwards.
    top->showHurtAni(spot, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    runFor(CardProto::two_step_time + kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gone->getHurtObj(), spot) << "back on its own face's free stack";
}

TEST_F(CardProtoTest, CureCallbackRunsAfterThreeStepsTimesOnePointFour) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    int calls = 0;
    f->showCureAni("+4", [&] { ++calls; });
    EXPECT_TRUE(f->cureObj->activeSelf());
    EXPECT_EQ(f->cureText->text(), "+4");
    // One frame before 0.56 s nothing may have been called; two frames later the call is due. This
    // is the same length that the heal test on a running table counts as 34 frames.
    runFor(0.56f - kFrame);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(f->cureObj->activeSelf());
}

// A face sent away mid-hit (its card lost a layer) still reports the hit,
// or the table would wait for ever.
TEST_F(CardProtoTest, HitOnAFaceThatIsHiddenStillCallsBack) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    int calls = 0;
    f->showHurtAni(f->getHurtObj(), [&] { ++calls; });
    // Hidden right after the start, so nearly the whole 0.3 s passes on an inactive face. The 0.4
    // s run covers it with room to spare.
    f->owner().setActive(false);
    runFor(0.4f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CardProtoTest, DefenceFlashesFiveTimesThenStaysNormal) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    // Starts from green to show that the flash ends on the normal colour and does not go back to
    // the one it found.
    f->defNum->setColor(CardProto::nameColor_Green);
    f->DefReduce();
    frames(1);
    EXPECT_EQ(f->defNum->color(), CardProto::nameColor_Danger);
    int flips = 0;
    QuillHost::Color last = f->defNum->color();
    // Seventy frames, about 1.17 s, outlast the whole flash, so a change too many would be counted
    // as well.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        if (!(f->defNum->color() == last)) ++flips;
        last = f->defNum->color();
    }
    // Danger, normal, danger, ... ends normal: 9 changes after the first.
    EXPECT_EQ(flips, 9);
    EXPECT_EQ(f->defNum->color(), CardProto::nameColor_Normal);
}

TEST_F(CardProtoTest, ANewFlashReplacesTheRunningOne) {
    CardProto* f = makeFace();
    ASSERT_NE(f, nullptr);
    f->ExtraDefActive();
    runFor(0.35f);
    f->DefIncrease();
    // Both flashes write the same text colour. If the first kept running, the two would overwrite
    // each other, so starting one must end the other.
    EXPECT_EQ(host.tweens().tweensOf(f).size(), 1u);
    // Now 1.20 s after the first flash began and 0.85 s after the second. Danger here can only
    // come from the second, because a flash is over within the 1.15 s reached after the next run.
    runFor(0.85f);
    EXPECT_EQ(f->defNum->color(), CardProto::nameColor_Danger) << "the second flash is still running";
    runFor(0.3f);
    EXPECT_EQ(f->defNum->color(), CardProto::nameColor_Normal);
}

} // namespace
