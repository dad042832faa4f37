/*
 * Looks up the named parts of a card face once, then drives its texts, markers, popups and timed
 * effects through the stored pointers. bindParts() has to come first: awake() runs it, and several
 * operations call it themselves for faces made in code. getHurtObj() lends out hit popups and
 * showHurtAni() hands them back, with hurtGameStack holding the free ones. Waits and flashes are
 * tweens that target the face, so onDestroy() can end them together.
 */
#include "card_view/CardProto.h"

#include <cmath>

#include "card_view/CardReverseSideObject.h"
#include "data/DataUtils.h"
#include "core/Debuger.h"
#include "host/SceneParts.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>
#include <cmath>

using QuillHost::Color;
using QuillHost::RectTransform;
using QuillHost::SceneObject;
using QuillHost::Text;
using QuillHost::setActive;
using QuillHost::setText;

// Kinds without a case of their own share the normal colour, so a new card type needs a case only
// if it should stand out.
Color CardProto::nameColorOf(QuillFrameWork::CardType type) {
    using QuillFrameWork::CardType;
    switch (type) {
    case CardType::Monster: return nameColor_Danger;
    case CardType::Weapon_F: return nameColor_Weapon;
    case CardType::Drug: return nameColor_Heal;
    case CardType::NPC: return nameColor_Spc;
    case CardType::Boss: return nameColor_OnDark;
    default: return nameColor_Normal;
    }
}

namespace {

// Depth first, the object itself excluded: part names are unique in a face.
// By index: children() copies the list, and a face binds some forty parts,
// each a walk of the whole face.
SceneObject* findDeep(const SceneObject& root, std::string_view name) {
    // Compares a child before its descendants, and searches its whole subtree before the next
    // sibling. The count is read once, so the tree must not change during the walk.
    for (int i = 0, n = root.childCount(); i < n; ++i) {
        SceneObject* c = root.child(i);
        if (c->name() == name) return c;
        if (SceneObject* hit = findDeep(*c, name)) return hit;
    }
    return nullptr;
}

template <typename T>
T* partOf(const SceneObject& root, std::string_view name) {
    // Null means either that no object has the name or that the first one found lacks the
    // component; the search does not go on to a second object of that name.
    SceneObject* o = findDeep(root, name);
    return o ? o->getComponent<T>() : nullptr;
}

std::vector<SceneObject*> listOf(const SceneObject& root, std::string_view name) {
    SceneObject* o = findDeep(root, name);
    return o ? o->children() : std::vector<SceneObject*>{};
}

// The first text on or below each entry, null where there is none, so the
// two lists stay aligned by index.
std::vector<Text*> textsOf(const std::vector<SceneObject*>& entries) {
    std::vector<Text*> out;
    out.reserve(entries.size());
    for (SceneObject* e : entries) out.push_back(e->getComponentInChildren<Text>(true));
    return out;
}

} // namespace

void CardProto::awake() { bindParts(); }

// Does not bind the parts itself: on a face not yet bound cardNum is null and the call does
// nothing.
void CardProto::setPointText(const std::string& text, bool withMaximum) {
    if (!cardNum) return;
    cardNum->setText(text);
    SceneObject* tag = cardNum->owner().parent();
    // Only a parent named "pointTag" is hidden or resized; a number placed elsewhere in the
    // template just gets its text.
    if (!tag || tag->name() != "pointTag") return;
    tag->setActive(!text.empty());
    if (RectTransform* r = tag->rectTransform()) {
        // The width is remembered on first use and each later width is worked out from it. With a
        // template width of 50, "7/10" gives 80 and a plain number 50 again; scaling the current
        // width would grow it from 80 to 128.
        if (pointTagWidth_ <= 0.f) pointTagWidth_ = r->sizeDelta().x;
        r->setSizeDelta({withMaximum ? pointTagWidth_ * 1.6f : pointTagWidth_, r->sizeDelta().y});
    }
}

void CardProto::bindParts() {
    // Binding twice would do harm: on a grey face the second pass would record grey as the images'
    // own colours, and setGray(false) could no longer bring the real ones back.
    if (bound_) return;
    bound_ = true;
    SceneObject& root = owner();
    self = &root;
    // Names, texts, skill slips and number tags grow with the text size.
    for (QuillHost::Text* text : root.getComponentsInChildren<QuillHost::Text>(true)) text->setReadable(true);
    // The part pointers do not own anything. They point into the face's own tree, so a part must
    // stay in place for as long as the face is used.
    lightStatePic = partOf<QuillHost::Image>(root, "lightStatePic");
    backPic = partOf<QuillHost::Image>(root, "backPic");
    cardName = partOf<Text>(root, "cardName");
    cardNum = partOf<Text>(root, "cardNum");
    cardContent = partOf<Text>(root, "cardContent");
    defGo = findDeep(root, "defGo");
    defNum = partOf<Text>(root, "defNum");
    cardTypeName = partOf<Text>(root, "cardTypeName");
    eftNamesPt = findDeep(root, "eftNamesPt");
    eftNameText = partOf<Text>(root, "eftNameText");
    clockObj = findDeep(root, "clockObj");
    clockAnimator = partOf<QuillHost::Animator>(root, "clockObj");
    roundText = partOf<Text>(root, "roundText");
    roundPoint = findDeep(root, "roundPoint");
    // The picture and its animator are two components of the same object, "pic"; playAni() uses
    // the animator, and falls back on the image when an animation set is missing.
    pic = partOf<QuillHost::Image>(root, "pic");
    animator = partOf<QuillHost::Animator>(root, "pic");
    lifeIconGroupObject = findDeep(root, "lifeIconGroupObject");
    lifeIconList = listOf(root, "lifeIconList");
    disLifeIconList = listOf(root, "disLifeIconList");
    typeCorners = listOf(root, "typeCorners");
    recommendEft_animator = partOf<QuillHost::Animator>(root, "recommendEft");
    boss_interval_GO = findDeep(root, "boss_interval_GO");
    skillEffectViewObjList = listOf(root, "skillEffectViewObjList");
    bossLifeList = listOf(root, "bossLifeList");

    text_action = findDeep(root, "text_action");

    healProshow = findDeep(root, "healProshow");
    previewHealText = partOf<Text>(root, "previewHealText");
    deadProshow = findDeep(root, "deadProshow");
    hurtProshowList = listOf(root, "hurtProshowList");
    previewHurtText = textsOf(hurtProshowList);
    blockProshow = findDeep(root, "blockProshow");
    previewBlockText = partOf<Text>(root, "previewBlockText");
    clock_change_proShow = findDeep(root, "clock_change_proShow");
    previewClockChangeText = partOf<Text>(root, "previewClockChangeText");
    def_change_proShow = findDeep(root, "def_change_proShow");
    previewDefChangeText = partOf<Text>(root, "previewDefChangeText");

    hurtObjList = listOf(root, "hurtObjList");
    hurtTextList = textsOf(hurtObjList);
    cureObj = findDeep(root, "cureObj");
    cureText = partOf<Text>(root, "cureText");

    canvasGroup = root.getComponent<QuillHost::FadeGroup>();
    reverseSideObject = partOf<CardReverseSideObject>(root, "reverseSideObject");
    mainObject = findDeep(root, "mainObject");

    initImgColors.clear();
    for (QuillHost::Image* img : root.getComponentsInChildren<QuillHost::Image>(true))
        initImgColors.emplace_back(img, img->color());
    // Reversed because getHurtObj() takes from the back: popups A, B, C are stored as C, B, A, so
    // A goes out first.
    hurtGameStack.assign(hurtObjList.rbegin(), hurtObjList.rend());
}

void CardProto::onDestroy() {
    // The face goes with its object; waits still running would call into it.
    host().tweens().killTarget(this);
    // The killed waits no longer reach the callback that counts them down, so the count is cleared
    // by hand.
    pending_ = 0;
}

// Each current value is passed along as the fallback, which keeps the default frame name for a
// field the template does not set.
void CardProto::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    card_back = fields.text("card_back", card_back);
    card_back_for_mind = fields.text("card_back_for_mind", card_back_for_mind);
    card_back_for_emeny = fields.text("card_back_for_emeny", card_back_for_emeny);
    card_back_for_spc = fields.text("card_back_for_spc", card_back_for_spc);
    card_back_for_boss = fields.text("card_back_for_boss", card_back_for_boss);
    card_back_temporary = fields.text("card_back_temporary", card_back_temporary);
}

// Copies only the frame names. The part pointers lead into the source's tree, so the copy starts
// unbound and finds the parts of its own tree in bindParts().
std::unique_ptr<QuillHost::Component> CardProto::clone() const {
    auto c = std::make_unique<CardProto>();
    c->card_back = card_back;
    c->card_back_for_mind = card_back_for_mind;
    c->card_back_for_emeny = card_back_for_emeny;
    c->card_back_for_spc = card_back_for_spc;
    c->card_back_for_boss = card_back_for_boss;
    c->card_back_temporary = card_back_temporary;
    return c;
}

void CardProto::resetDisplay() {
    bindParts();
    // Also writes the stored colour back to each image, which undoes tints set on them since the
    // face was bound.
    setGray(false);
    if (recommendEft_animator) recommendEft_animator->setBool("isActive", false);
    if (canvasGroup) canvasGroup->setAlpha(1.f);
    // Rebuilds the whole stack, so popups still lent out count as free again. A wait that later
    // returns one of them adds no second entry, thanks to the check in freeHurtObj().
    hurtGameStack.assign(hurtObjList.rbegin(), hurtObjList.rend());
    setActive(cureObj, false);
    for (SceneObject* o : hurtObjList) setActive(o, false);
    // A face back from the pool must not show markers of its last card.
    setActive(healProshow, false);
    setActive(deadProshow, false);
    for (SceneObject* o : hurtProshowList) setActive(o, false);
    setActive(blockProshow, false);
    setActive(clock_change_proShow, false);
    setActive(def_change_proShow, false);
    // Nor its last card's mirrored picture or hidden life icons.
    if (pic) {
        QuillHost::SceneObject& picture = pic->owner();
        QuillHost::Vector3 scale = picture.localScale();
        // Drops only the sign of x, so a picture mirrored at -1.2 returns to 1.2 and keeps its
        // size.
        picture.setLocalScale({std::fabs(scale.x), scale.y, scale.z});
    }
    setActive(lifeIconGroupObject, true);
}

void CardProto::setGray(bool value) {
    bindParts();
    gray_ = value;
    // Grey replaces the colour outright, alpha included, so the way back depends on the colours
    // stored by bindParts().
    for (auto& [img, color] : initImgColors) img->setColor(value ? grayColor : color);
}

// A popup taken here stays off the stack until showHurtAni() is done with it or resetDisplay()
// rebuilds the stack. With none free the first popup is handed out again, so hits can share it.
SceneObject* CardProto::getHurtObj() {
    bindParts();
    if (!hurtGameStack.empty()) {
        SceneObject* o = hurtGameStack.back();
        hurtGameStack.pop_back();
        return o;
    }
    return hurtObjList.empty() ? nullptr : hurtObjList.front();
}

// Gives -1 for null and for popups of another face, which is how showHurtAni() tells that it must
// look for a different holder.
int CardProto::hurtIndexOf(const SceneObject* obj) const {
    auto it = std::find(hurtObjList.begin(), hurtObjList.end(), obj);
    return it == hurtObjList.end() ? -1 : static_cast<int>(it - hurtObjList.begin());
}

void CardProto::freeHurtObj(SceneObject* obj) {
    if (hurtIndexOf(obj) < 0) return;
    // A shared popup is released once per hit. Without this check it would enter the stack twice
    // and later be lent to two hits while others are free.
    if (std::find(hurtGameStack.begin(), hurtGameStack.end(), obj) == hurtGameStack.end()) hurtGameStack.push_back(obj);
}

// The hit spot is chosen when a projectile leaves; by the time it lands the
// pile may have changed and the spot belong to another face. The popup's own
// face decides whether it has a text, so the hit keeps its timing.
void CardProto::showHurtAni(SceneObject* obj, Callback callBack) {
    bindParts();
    CardProto* holder = this;
    // The other face must list the popup among its own. Failing that this face stays the holder,
    // the index is -1 and callBack runs at once.
    if (obj && hurtIndexOf(obj) < 0)
        if (CardProto* other = obj->getComponentInParent<CardProto>(); other && other->hurtIndexOf(obj) >= 0)
            holder = other;
    int index = holder->hurtIndexOf(obj);
    bool hasText = index >= 0 && index < static_cast<int>(holder->hurtTextList.size()) && holder->hurtTextList[index];
    if (!hasText) {
        // A popup without a text was still taken off the stack, so it goes back before callBack;
        // for null or an unknown object this does nothing.
        holder->freeHurtObj(obj);
        if (callBack) callBack();
        return;
    }
    obj->setActive(true);
    // Popup and holder may both be gone when the wait ends, so each is held weakly and checked.
    // The wait itself runs on this face and counts in its pending_, even when another face holds
    // the popup.
    QuillHost::WeakRef<SceneObject> popup = obj->weak();
    QuillHost::WeakRef<QuillHost::Component> holderAlive = holder->weak();
    runAfter(two_step_time, [holder, holderAlive, popup, callBack = std::move(callBack)] {
        if (SceneObject* o = popup.get()) {
            // Freed and hidden before callBack runs, so a callBack that starts the next hit can
            // take this popup and show it without having it hidden again.
            if (holderAlive.get()) holder->freeHurtObj(o);
            o->setActive(false);
        }
        if (callBack) callBack();
    });
}

void CardProto::showCureAni(const std::string& desc, Callback callBack) {
    bindParts();
    setText(cureText, desc);
    setActive(cureObj, true);
    // The order is the reverse of showHurtAni(): callBack runs while the heal popup is still
    // visible, and the hiding comes last.
    runAfter(cure_show_time, [this, callBack = std::move(callBack)] {
        if (callBack) callBack();
        setActive(cureObj, false);
    });
}

// The wait belongs to the face, not to its object: a face sent back to the
// pool mid-hit still reports the hit, or the table would wait for ever.
void CardProto::runAfter(float seconds, Callback done) {
    // Counted up at once and down just before done runs, so pendingAnimations() read inside done
    // no longer includes this wait. done is called unchecked and must not be empty.
    ++pending_;
    host().tweens().sequence().appendInterval(seconds).appendCallback([this, done = std::move(done)] {
        --pending_;
        done();
    }).setTarget(this);
}

void CardProto::setProHurtShow(bool value, const std::string& desc) {
    bindParts();
    setActive(blockProshow, value);
    setText(previewBlockText, desc);
}

// The three defence effects look alike, whichever way the number moves: five flashes of 0.2 s, 1 s
// in all.
void CardProto::ExtraDefActive() { changeTextColor(defNum, nameColor_Normal, nameColor_Danger, def_flash_count); }
void CardProto::DefReduce() { changeTextColor(defNum, nameColor_Normal, nameColor_Danger, def_flash_count); }
void CardProto::DefIncrease() { changeTextColor(defNum, nameColor_Normal, nameColor_Danger, def_flash_count); }

void CardProto::changeTextColor(Text* text, Color normalColor, Color targetColor, int count) {
    // Runs before the null check, so a call without a text still ends the running flash. The id is
    // tied to the face and not to one text, so a face has one flash at a time.
    host().tweens().kill(this, "TextColorfade");
    if (!text) return;
    auto seq = host().tweens().sequence();
    // With a count of 5 the target colour comes on at 0, 0.2, 0.4, 0.6 and 0.8 s, and the normal
    // colour 0.1 s after each.
    for (int i = 0; i < count; ++i) {
        seq.appendCallback([text, targetColor] { text->setColor(targetColor); });
        seq.appendInterval(text_flash_half_time);
        seq.appendCallback([text, normalColor] { text->setColor(normalColor); });
        seq.appendInterval(text_flash_half_time);
    }
    seq.onComplete([text, normalColor] { text->setColor(normalColor); });
    seq.setId("TextColorfade").setTarget(this);
}

void CardProto::playAni(const std::string& aniName) {
    bindParts();
    if (aniName.empty() || aniName == picAniName) return;
    // Stored before the lookup, so asking again for a missing set stops at the check above and
    // does not repeat the search and the warning.
    picAniName = aniName;
    auto controller = QuillFrameWork::DataUtils::Instance().getAnimator(aniName);
    if (!controller) {
        QuillFrameWork::Debuger::LogWarning("没有找到对应的动画：" + aniName);
        if (pic) pic->setSprite("silhouette:" + aniName);
        return;
    }
    if (animator) animator->setController(std::move(controller));
}
