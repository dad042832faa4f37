#pragma once
// The view of one table card: a pile of faces (CardProto), bottom first,
// fanned by the card's life count, plus the preview markers and effects the
// card and its skills switch on every face.
//
// A component on the root of "Prefabs/UI/Parts/MainCardProto". The card
// (CardObject) sets cardObject and draws each face through its
// refresh...UI(face) operations; the view decides how many faces there
// are, how they fan, and the markers and effects common to all of them.
// Faces come from the face pools (the boss pool for a boss card) and go
// back there. Pointer events on the view are forwarded unchanged through
// the on... callback lists.
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "host/Color.h"
#include "host/Component.h"
#include "host/PointerEventData.h"

#include <string>
#include <vector>

namespace QuillHost {
class Animation;
class FadeGroup;
class SceneObject;
} // namespace QuillHost

class CardObject;
class CardProto;

class MainCardProto : public QuillHost::Component {
public:
    // Fan steps between faces, degrees.
    static constexpr float normal_fan_step = 10.f;
    static constexpr float boss_fan_step = 4.f;
    static constexpr float alpha_fade_time = 0.26666668f;

    QuillHost::SceneObject* self = nullptr;
    QuillHost::Animation* shakeAnimation = nullptr;
    QuillHost::FadeGroup* canvasGroup = nullptr;
    CardObject* cardObject = nullptr;
    // Bottom first; the last is the top face.
    std::vector<CardProto*> cardProtoList;

    QuillFrameWork::Event<QuillHost::PointerEventData&> onBeginDragAction;
    QuillFrameWork::Event<QuillHost::PointerEventData&> onDragMoveAction;
    QuillFrameWork::Event<QuillHost::PointerEventData&> onEndDragAction;
    QuillFrameWork::Event<QuillHost::PointerEventData&> onDropAction;
    QuillFrameWork::Event<QuillHost::PointerEventData&> onPointerEnter;
    QuillFrameWork::Event<QuillHost::PointerEventData&> onPointerLeave;
    QuillFrameWork::Event<CardProto*> onAddCardProtoAction;
    QuillFrameWork::Event<CardProto*> onRemoveCardProtoAction;

    // The top face, or null when there is none.
    CardProto* topProto() const;

    // --- the pile -----------------------------------------------------------
    // Wants max(value, 1) faces when canAddObj, else 1; adds or removes from
    // the top to get there, then redraws.
    void checkCardProtoCount(int value, bool canAddObj);
    CardProto* addCardProto();
    void removeCardProto(CardProto* face);
    // Removes every face.
    void initAction();
    // Removes every face and forgets the card.
    void destroyAction();
    // Normal piles fan symmetrically, boss piles lean to one side; all
    // upright in the wait queue or without a card.
    void refreshCardProtoRotation();

    // --- redraws (the card draws each face) ---------------------------------
    void refreshDefaultUI();
    void refreshRoundUI();
    void refreshPointUI();
    void refreshLifeUI();
    void refreshDefenceUI();
    void refreshCardTypeDisplay();
    void refreshDragUI(QuillFrameWork::CardEventType eventType, CardObject* otherObject);

    // --- preview markers ----------------------------------------------------
    // On: each face shows its next hidden hurt marker with "-" + value, so
    // several hits of one preview stack up. Off: every hurt marker hides.
    void setPreHurtActive(bool isActive, int value);
    void setPreViewCureActive(bool isActive, int value);
    void setProViewDeathActive(bool isActive);
    // The top face's clock-change / defence-change marker.
    void setPreViewRoundActive(bool isActive, const std::string& desc, QuillHost::Color color);
    void setPreViewDefenceActive(bool isActive, QuillHost::Color color, const std::string& remainDesc);
    // Every face's block marker.
    void setProHurtShow(bool value, const std::string& desc);
    // False only while every marker is known to be down: since the last
    // time they were all taken down, none was put up and no face came or
    // went (a new view or face may show what its template shows).
    bool previewMarksMayShow() const { return previewMarksMayShow_; }
    void previewMarksTakenDown() { previewMarksMayShow_ = false; }

    // The keyboard and game-pad focus: a red pencil circle around the card,
    // drawn above its faces (made on first use, hidden when the view goes
    // back to the pool).
    void setFocusMark(bool shown);
    bool focusMarkShown() const;
    QuillHost::SceneObject* focusMark() const { return focusMark_; }

    // --- effects ------------------------------------------------------------
    // Every face's picture animator plays "Card/card_animator/" + aniName.
    void playAni(const std::string& aniName);
    // Clock trigger "0", "1", "2" for 0..2, "normal" otherwise.
    void playRoundAni(int value);
    // Faces below the top of a boss pile are always grey.
    void setGray(bool value);
    void setCardProtoAlpha(float value);
    void ExtraDefActive();
    void DefReduce();
    void DefIncrease();

    bool handlesPointer(QuillHost::PointerEventKind kind) const override;
    void onPointerEvent(QuillHost::PointerEventKind kind, QuillHost::PointerEventData& data) override;
    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool previewMarksMayShow_ = true;
    bool isBossPile() const;
    std::vector<CardProto*> faces() const;
    bool cardIsOver() const;
    void bindParts();

    QuillHost::SceneObject* focusMark_ = nullptr;
};
