#pragma once
// The live numbers of one card: its point (strength, health, damage, heal),
// its life (layers left) and its defence, plus the round count and the
// absorption switches. Each number lags on the card face until refreshed.
#include "card_view/NumberDisplayObject.h"
#include "core/Event.h"

class CardActiveData {
public:
    CardActiveData() = default;
    virtual ~CardActiveData() = default;
    CardActiveData(const CardActiveData&) = delete;
    CardActiveData& operator=(const CardActiveData&) = delete;

    NumberDisplayObject pointObj;
    NumberDisplayObject lifeObj;
    NumberDisplayObject defenceObj;
    // The point a fresh layer starts with.
    int initCardPoint = 0;
    int maxPoint = 0;
    // Player actions counted so far.
    int round = 0;
    // Over whatever the numbers say.
    bool forceOver = false;
    // Test switch: every hit is absorbed.
    bool testInvincible = false;
    int _invincibleCount = 0;
    // The next N uses of the card do not consume a layer.
    int ignoreCostPointCount = 0;

    QuillFrameWork::Event<> onInvincibleCountChangeAction;
    QuillFrameWork::Event<> onRoundCountChangeAction;

    int cardPoint() const { return pointObj.value; }
    int cardLife() const { return lifeObj.value; }
    int cardDef() const { return defenceObj.value; }
    int displayPoint() const { return pointObj.displayValue; }

    // The value events of the three numbers.
    QuillFrameWork::Event<int>& onPointChangeAction() { return pointObj.onValueChangeAction; }
    QuillFrameWork::Event<int>& onLifeChangeAction() { return lifeObj.onValueChangeAction; }
    QuillFrameWork::Event<int>& onDefenceChangeAction() { return defenceObj.onValueChangeAction; }

    // Fresh numbers: these values shown as they are, nothing locked,
    // round 0, not invincible. Raises no events.
    void init(int point, int maxPoint, int life, int def);
    // Sets life, point, maximum and defence without refreshing, then
    // refreshes the three displays.
    void reset(int point, int maxPoint, int life, int def);

    // 0 or less uses up a layer (if one is left): life - 1, and the point
    // starts again at initCardPoint while life is left, else 0. Otherwise the point becomes
    // v within [0, maxPoint].
    virtual void setPoint(int v, bool refresh = true);
    // Damage past 0 is lost: it never carries into the next layer.
    void addPoint(int d, bool refresh = true);
    void setLife(int v, bool refresh = true);
    void addLife(int d, bool refresh = true) { setLife(cardLife() + d, refresh); }
    // Armour never goes below 0: taking more than a card has leaves it bare,
    // and a later gain is not eaten by a debt.
    void setDefence(int v, bool refresh = true);
    void addDefence(int d, bool refresh = true) { setDefence(cardDef() + d, refresh); }
    void setRound(int v);
    int invincibleCount() const { return _invincibleCount; }
    // Kept within [0, 1].
    void setInvincibleCount(int v);
    void changeInitPoint(int v) { initCardPoint = v; }

    // No life left, or forced over.
    virtual bool isOver() const;

    // Freeze the real values / the shown values of all three numbers.
    void setIsLookValue(bool b);
    void setIsLookDisplayValue(bool b);

    // Copies the numbers and switches of another set (the preview's start).
    void copyFrom(const CardActiveData& other);
};
