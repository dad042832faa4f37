/*
 * Keeps the pile of faces that shows one card: it takes faces from the pools, fans them out and
 * gives them back. checkCardProtoCount brings the pile to the wanted size and then redraws;
 * cardProtoList keeps the faces in the order they were added, and the last one is the top. The
 * refresh methods let cardObject paint each face and do nothing without a card, while preview
 * marks and animations go straight to the faces. Pointer events are passed on to whoever listens.
 * destroyAction empties the pile before it lets go of the card.
 */
#include "battle/MainCardProto.h"

#include "host/Image.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "card_view/CardProto.h"
#include "host/SceneParts.h"
#include "host/Animation.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/CacheManager.h"

#include <algorithm>

using QuillFrameWork::CacheManager;
using QuillFrameWork::CardType;
using QuillHost::SceneObject;
using QuillHost::setActive;

void MainCardProto::awake() { bindParts(); }

// Looks up only the parts that are not set yet, so a second call keeps what is already bound.
void MainCardProto::bindParts() {
    self = &owner();
    if (!shakeAnimation) shakeAnimation = owner().getComponent<QuillHost::Animation>();
    if (!canvasGroup) canvasGroup = owner().getComponent<QuillHost::FadeGroup>();
}

// Faces are children of the view and go with it.
void MainCardProto::onDestroy() { cardProtoList.clear(); }

void MainCardProto::readFields(QuillHost::FieldReader& fields) { Component::readFields(fields); }

std::unique_ptr<QuillHost::Component> MainCardProto::clone() const { return std::make_unique<MainCardProto>(); }

CardProto* MainCardProto::topProto() const { return cardProtoList.empty() ? nullptr : cardProtoList.back(); }

// Without a card the pile is treated as a boss pile (small steps, leaning),
// and stands upright.
bool MainCardProto::isBossPile() const { return !cardObject || cardObject->cardType() == CardType::Boss; }

// A missing card or missing active data counts as not over.
bool MainCardProto::cardIsOver() const { return cardObject && cardObject->activeData && cardObject->activeData->isOver(); }

// --- the pile ------------------------------------------------------------------

void MainCardProto::checkCardProtoCount(int value, bool canAddObj) {
    // The pile never aims for less than one face: a value of 0 gives 1, and 3 gives 3. If no faces
    // may be added, the aim is exactly one, whatever the value. The clamp must come before the
    // cast, because a negative int would turn into a huge size_t.
    size_t wanted = canAddObj ? static_cast<size_t>(std::max(value, 1)) : 1u;
    while (cardProtoList.size() < wanted)
        if (!addCardProto()) break; // no face template: draw what there is
    while (cardProtoList.size() > wanted) removeCardProto(cardProtoList.back());
    // Runs even if the count did not change, so callers also get a redraw.
    refreshDefaultUI();
}

CardProto* MainCardProto::addCardProto() {
    // Without a card the normal pool is used, although isBossPile treats that case as a boss pile;
    // only the fan follows isBossPile.
    bool boss = cardObject && cardObject->cardType() == CardType::Boss;
    auto& pools = CacheManager::Instance();
    SceneObject* o = boss ? pools.popCardProtoBoss(&owner()) : pools.popCardProto(&owner());
    if (!o) return nullptr;
    auto* face = o->getComponent<CardProto>();
    if (!face) face = o->addComponent<CardProto>();
    face->bindParts();
    // Remembered on the face because cardObject may be another card, or none, when the face is
    // given back, and it must return to the pool it came from.
    face->fromBossPool = boss;
    face->mainCardProto = this;
    // A pooled face may still show marks from its last use.
    face->resetDisplay();
    // Added before the event, so listeners already find the new face on top of the pile.
    cardProtoList.push_back(face);
    previewMarksMayShow_ = true;
    onAddCardProtoAction.invoke(face);
    refreshCardProtoRotation();
    return face;
}

void MainCardProto::removeCardProto(CardProto* face) {
    auto it = std::find(cardProtoList.begin(), cardProtoList.end(), face);
    // A face that is not in this pile is left alone, so it cannot be pushed to a pool twice from
    // here.
    if (it == cardProtoList.end()) return;
    auto& pools = CacheManager::Instance();
    if (face->fromBossPool)
        pools.pushCardProtoBoss(&face->owner());
    else
        pools.pushCardProto(&face->owner());
    cardProtoList.erase(it);
    previewMarksMayShow_ = true;
    // By the time listeners are told, the face is out of the list and no longer points to this
    // pile.
    face->mainCardProto = nullptr;
    onRemoveCardProtoAction.invoke(face);
    refreshCardProtoRotation();
}

void MainCardProto::initAction() {
    while (!cardProtoList.empty()) removeCardProto(cardProtoList.back());
}

void MainCardProto::destroyAction() {
    // The faces go first, while cardObject is still set, so listeners to their removal can still
    // reach the card.
    initAction();
    setFocusMark(false);
    cardObject = nullptr;
}

// Every angle depends on the number of faces, so the whole pile is turned after each add or
// removal. Three faces of a normal pile get step, 0 and -step, centred on upright; three of a boss
// pile get 2 * step, step and 0, so the top one stands straight. A card in the wait queue has all
// its faces upright.
void MainCardProto::refreshCardProtoRotation() {
    bool boss = isBossPile();
    float step = boss ? boss_fan_step : normal_fan_step;
    float n = static_cast<float>(cardProtoList.size());
    float first = boss ? step * (n - 1.f) : step * (n - 1.f) / 2.f;
    bool upright = !cardObject || cardObject->isInWaitQueue;
    for (size_t i = 0; i < cardProtoList.size(); ++i) {
        float angle = upright ? 0.f : first - static_cast<float>(i) * step;
        cardProtoList[i]->owner().setLocalEulerAngles({0.f, 0.f, angle});
    }
}

void MainCardProto::setFocusMark(bool shown) {
    // Hiding a mark that was never made must not build one.
    if (!shown && !focusMark_) return;
    if (!focusMark_) {
        // Two turns of the pencil, a little apart, so the circle reads on
        // red cards and dark wood alike.
        focusMark_ = owner().host().createObject("focusMark", &owner());
        // The rings are sized from the view, or from 150 by 200 if it has no rect: at scale 1.3
        // that gives 195 by 260. They are built once and keep this size if the view is resized
        // later.
        QuillHost::Vector2 card = owner().rectTransform() ? owner().rectTransform()->size() : QuillHost::Vector2{150.f, 200.f};
        focusMark_->addRectTransform().setSize(card * 1.3f);
        const struct {
            float scale;
            float turn;
        } strokes[] = {{1.3f, 0.f}, {1.24f, 9.f}, {1.27f, -6.f}};
        for (const auto& stroke : strokes) {
            QuillHost::SceneObject* ring = owner().host().createObject("ring", focusMark_);
            ring->addRectTransform().setSize(card * stroke.scale);
            ring->setLocalEulerAngles({0.f, 0.f, stroke.turn});
            auto* image = ring->addComponent<QuillHost::Image>();
            image->setSprite("paper:pencil_circle");
            image->setColor(QuillHost::Color::fromBytes(0xc8, 0x1e, 0x14));
            // The rings cover the card and would otherwise catch the touches meant for it.
            image->setRaycastTarget(false);
        }
    }
    focusMark_->setActive(shown);
    // Faces may have been added since the mark was made, so it is moved behind them in the child
    // order, which draws it on top.
    if (shown) focusMark_->setAsLastSibling();
}

bool MainCardProto::focusMarkShown() const { return focusMark_ && focusMark_->activeSelf(); }

// --- redraws -------------------------------------------------------------------

void MainCardProto::refreshDefaultUI() {
    if (!cardObject) return;
    CardProto* top = topProto();
    // The view takes over the size of its top face, so both cover the same area.
    if (top && top->owner().rectTransform()) {
        QuillHost::RectTransform& mine = owner().rectTransform() ? *owner().rectTransform() : owner().addRectTransform();
        mine.setSize(top->owner().rectTransform()->size());
    }
    for (CardProto* face : faces()) cardObject->refreshDefaultUI(*face);
    // Skill displays are refreshed last, after all faces have been painted.
    for (CardSkill* skill : cardObject->skillObjectList)
        if (skill) skill->refleshSkillShow();
}

void MainCardProto::refreshRoundUI() {
    // A card that is over keeps its last round display; the point, life and defence redraws have
    // no such check.
    if (!cardObject || cardIsOver()) return;
    for (CardProto* face : faces()) cardObject->refreshRoundUI(*face);
}

void MainCardProto::refreshPointUI() {
    if (!cardObject) return;
    for (CardProto* face : faces()) cardObject->refreshPointUI(*face);
}

void MainCardProto::refreshLifeUI() {
    if (!cardObject) return;
    for (CardProto* face : faces()) cardObject->refreshLifeUI(*face);
}

void MainCardProto::refreshDefenceUI() {
    if (!cardObject) return;
    for (CardProto* face : faces()) cardObject->refreshDefenceUI(*face);
}

void MainCardProto::refreshCardTypeDisplay() {
    if (!cardObject) return;
    for (CardProto* face : faces()) cardObject->refreshCardTypeDisplay(*face);
}

void MainCardProto::refreshDragUI(QuillFrameWork::CardEventType eventType, CardObject* otherObject) {
    if (!cardObject) return;
    for (CardProto* face : faces()) cardObject->refreshDragUI(*face, eventType, otherObject);
}

// A redraw may add or drop faces (a skill label subscriber, a life change);
// walk a copy.
std::vector<CardProto*> MainCardProto::faces() const { return cardProtoList; }

// --- preview markers -------------------------------------------------------------

void MainCardProto::setPreHurtActive(bool isActive, int value) {
    if (isActive) previewMarksMayShow_ = true;
    for (CardProto* face : cardProtoList) {
        if (!isActive) {
            // Hiding clears all marks of the face at once, however many calls lit them.
            for (SceneObject* mark : face->hurtProshowList) mark->setActive(false);
            continue;
        }
        // Each call lights one more mark, the first hidden one on each face, so two hits of 3 and
        // 5 show as -3 and -5 side by side. When all marks are lit, a further call changes
        // nothing.
        for (size_t i = 0; i < face->hurtProshowList.size(); ++i) {
            SceneObject* mark = face->hurtProshowList[i];
            if (mark->activeSelf()) continue;
            mark->setActive(true);
            if (i < face->previewHurtText.size() && face->previewHurtText[i])
                face->previewHurtText[i]->setText("-" + std::to_string(value));
            break;
        }
    }
}

void MainCardProto::setPreViewCureActive(bool isActive, int value) {
    if (isActive) previewMarksMayShow_ = true;
    for (CardProto* face : cardProtoList) {
        setActive(face->healProshow, isActive);
        // A face has a single heal mark, so a later call overwrites the earlier number instead of
        // adding to it.
        if (face->previewHealText) face->previewHealText->setText(std::to_string(value));
    }
}

void MainCardProto::setProViewDeathActive(bool isActive) {
    if (isActive) previewMarksMayShow_ = true;
    for (CardProto* face : cardProtoList) setActive(face->deadProshow, isActive);
}

void MainCardProto::setPreViewRoundActive(bool isActive, const std::string& desc, QuillHost::Color color) {
    if (isActive) previewMarksMayShow_ = true;
    // Only the top face shows the round change; the heal and death marks go on every face.
    CardProto* top = topProto();
    if (!top) return;
    setActive(top->clock_change_proShow, isActive);
    if (top->previewClockChangeText) {
        top->previewClockChangeText->setText(desc);
        top->previewClockChangeText->setColor(color);
    }
}

void MainCardProto::setPreViewDefenceActive(bool isActive, QuillHost::Color color, const std::string& remainDesc) {
    if (isActive) previewMarksMayShow_ = true;
    // Like the round change, this mark appears on the top face only, and text and colour are
    // written even while it is being hidden.
    CardProto* top = topProto();
    if (!top) return;
    setActive(top->def_change_proShow, isActive);
    if (top->previewDefChangeText) {
        top->previewDefChangeText->setText(remainDesc);
        top->previewDefChangeText->setColor(color);
    }
}

void MainCardProto::setProHurtShow(bool value, const std::string& desc) {
    if (value) previewMarksMayShow_ = true;
    for (CardProto* face : cardProtoList) face->setProHurtShow(value, desc);
}

// --- effects ---------------------------------------------------------------------

void MainCardProto::playAni(const std::string& aniName) {
    for (CardProto* face : cardProtoList) face->playAni(aniName);
}

void MainCardProto::playRoundAni(int value) {
    if (cardIsOver()) return;
    // The values 0, 1 and 2 have triggers of their own, named by the number; anything else, such
    // as 5 or -1, uses normal.
    std::string trigger = value >= 0 && value <= 2 ? std::to_string(value) : "normal";
    for (CardProto* face : cardProtoList)
        if (face->clockAnimator) face->clockAnimator->setTrigger(trigger);
}

void MainCardProto::setGray(bool value) {
    bool boss = cardObject && cardObject->cardType() == CardType::Boss;
    CardProto* top = topProto();
    // In a boss pile the faces under the top one stay grey even when value is false: with three
    // faces, setGray(false) brings back the colour of the last one only.
    for (CardProto* face : cardProtoList) face->setGray(value || (boss && face != top));
}

void MainCardProto::setCardProtoAlpha(float value) {
    for (CardProto* face : cardProtoList) {
        if (!face->canvasGroup) continue;
        // The kill and the new fade share one id, so that a new fade replaces an earlier one;
        // change the two strings together.
        host().tweens().kill(&face->owner(), "CardProtoAlpha");
        host().tweens().fade(*face->canvasGroup, value, alpha_fade_time).setId("CardProtoAlpha");
    }
}

void MainCardProto::ExtraDefActive() {
    for (CardProto* face : cardProtoList) face->ExtraDefActive();
}

void MainCardProto::DefReduce() {
    for (CardProto* face : cardProtoList) face->DefReduce();
}

void MainCardProto::DefIncrease() {
    for (CardProto* face : cardProtoList) face->DefIncrease();
}

// --- pointer ---------------------------------------------------------------------

bool MainCardProto::handlesPointer(QuillHost::PointerEventKind kind) const {
    using K = QuillHost::PointerEventKind;
    // These kinds must match the cases in onPointerEvent; a case added there also needs its kind
    // here.
    return kind == K::BeginDrag || kind == K::Drag || kind == K::EndDrag || kind == K::Drop || kind == K::Enter ||
           kind == K::Exit;
}

// Nothing is decided here: listeners get the event data by reference and may change it for those
// called after them.
void MainCardProto::onPointerEvent(QuillHost::PointerEventKind kind, QuillHost::PointerEventData& data) {
    using K = QuillHost::PointerEventKind;
    switch (kind) {
    case K::BeginDrag: onBeginDragAction.invoke(data); break;
    case K::Drag: onDragMoveAction.invoke(data); break;
    case K::EndDrag: onEndDragAction.invoke(data); break;
    case K::Drop: onDropAction.invoke(data); break;
    case K::Enter: onPointerEnter.invoke(data); break;
    case K::Exit: onPointerLeave.invoke(data); break;
    default: break;
    }
}
