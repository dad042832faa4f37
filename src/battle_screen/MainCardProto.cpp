/*
 * Keeps a list of CardProto faces under one scene object and passes display calls on to each of
 * them. checkCardProtoCount brings the list to the wanted length through addCardProto and
 * removeCardProto, which keep the list, the face's back pointer and the add and remove actions in
 * step. Pointer events are relayed to the matching action, and many of the refresh hooks do
 * nothing here.
 */
#include "battle_screen/MainCardProto.h"

#include "battle_screen/CardProto.h"
#include "host/Animation.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

#include <algorithm>

using QuillHost::SceneObject;

namespace {
constexpr const char* kCardProtoTemplate = "Prefabs/UI/Parts/CardProto";
}

void MainCardProto::awake() { bindParts(); }

void MainCardProto::bindParts() {
    self = &owner();
    // A reference that is already set is kept, so binding again does no harm.
    if (!shakeAnimation) shakeAnimation = owner().getComponent<QuillHost::Animation>();
    if (!canvasGroup) canvasGroup = owner().getComponent<QuillHost::FadeGroup>();
}

// Only forgets the pointers: unlike initAction, it neither destroys the faces nor invokes the
// remove action.
void MainCardProto::onDestroy() { cardProtoList.clear(); }

void MainCardProto::readFields(QuillHost::FieldReader& fields) { Component::readFields(fields); }

std::unique_ptr<QuillHost::Component> MainCardProto::clone() const { return std::make_unique<MainCardProto>(); }

CardProto* MainCardProto::topProto() const { return cardProtoList.empty() ? nullptr : cardProtoList.back(); }

// Judged by the missing card object alone, so it also holds after destroyAction.
bool MainCardProto::isBossPile() const { return cardObject == nullptr; }
bool MainCardProto::cardIsOver() const { return false; }

void MainCardProto::checkCardProtoCount(int value, bool canAddObj) {
    // The value is raised to at least 1 before the cast, because a negative int would become a
    // huge size_t. A value of 3 gives three faces, 0 gives one, and without canAddObj it is one
    // whatever the value.
    size_t wanted = canAddObj ? static_cast<size_t>(std::max(value, 1)) : 1u;
    // A failed add ends the loop, which would otherwise never finish.
    while (cardProtoList.size() < wanted)
        if (!addCardProto()) break;
    while (cardProtoList.size() > wanted) removeCardProto(cardProtoList.back());
    refreshDefaultUI();
}

CardProto* MainCardProto::addCardProto() {
    SceneObject* o = host().instantiate(kCardProtoTemplate, &owner());
    if (!o) return nullptr;
    auto* face = o->getComponent<CardProto>();
    if (!face) face = o->addComponent<CardProto>();
    // The face is bound, linked and reset before it is listed and announced, so listeners receive
    // one that is ready.
    face->bindParts();
    face->mainCardProto = this;
    face->resetDisplay();
    cardProtoList.push_back(face);
    onAddCardProtoAction.invoke(face);
    refreshCardProtoRotation();
    return face;
}

void MainCardProto::removeCardProto(CardProto* face) {
    auto it = std::find(cardProtoList.begin(), cardProtoList.end(), face);
    // A face that is not in the list is left alone, so removing one twice has no second effect.
    if (it == cardProtoList.end()) return;
    cardProtoList.erase(it);
    face->mainCardProto = nullptr;
    face->owner().destroy();
    onRemoveCardProtoAction.invoke(face);
    refreshCardProtoRotation();
}

void MainCardProto::initAction() {
    while (!cardProtoList.empty()) removeCardProto(cardProtoList.back());
}

void MainCardProto::destroyAction() {
    // The faces go while cardObject is still set, so remove listeners can still read it.
    initAction();
    cardObject = nullptr;
}

void MainCardProto::refreshCardProtoRotation() {
    for (CardProto* face : cardProtoList) face->owner().setLocalEulerAngles({0.f, 0.f, 0.f});
}

void MainCardProto::refreshDefaultUI() {}
void MainCardProto::refreshRoundUI() {}
void MainCardProto::refreshPointUI() {}
void MainCardProto::refreshLifeUI() {}
void MainCardProto::refreshDefenceUI() {}
void MainCardProto::refreshCardTypeDisplay() {}
void MainCardProto::refreshDragUI(QuillFrameWork::CardEventType, CardObject*) {}

void MainCardProto::setPreHurtActive(bool, int) {}
void MainCardProto::setPreViewCureActive(bool, int) {}
void MainCardProto::setProViewDeathActive(bool) {}
void MainCardProto::setPreViewRoundActive(bool, const std::string&, QuillHost::Color) {}
void MainCardProto::setPreViewDefenceActive(bool, QuillHost::Color, const std::string&) {}
void MainCardProto::setProHurtShow(bool value, const std::string& desc) {
    for (CardProto* face : cardProtoList) face->setProHurtShow(value, desc);
}

void MainCardProto::playAni(const std::string&) {}
void MainCardProto::playRoundAni(int) {}
void MainCardProto::setGray(bool value) {
    for (CardProto* face : cardProtoList) face->setGray(value);
}
void MainCardProto::setCardProtoAlpha(float) {}
void MainCardProto::ExtraDefActive() {
    for (CardProto* face : cardProtoList) face->ExtraDefActive();
}
void MainCardProto::DefReduce() {
    for (CardProto* face : cardProtoList) face->DefReduce();
}
void MainCardProto::DefIncrease() {
    for (CardProto* face : cardProtoList) face->DefIncrease();
}

bool MainCardProto::handlesPointer(QuillHost::PointerEventKind kind) const {
    using K = QuillHost::PointerEventKind;
    // Keep these kinds in step with the cases of onPointerEvent, which drops the others.
    return kind == K::BeginDrag || kind == K::Drag || kind == K::EndDrag || kind == K::Drop || kind == K::Enter ||
           kind == K::Exit;
}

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
