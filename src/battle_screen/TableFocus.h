#pragma once
// Plays the table without a held mouse button. Keys and the game pad move
// a focus marker (the red pencil circle) over the body cards, "Yes" picks
// the focused card up, the marker then moves over the cards it may act on,
// "Yes" drops it there and "No" puts it back. A click lifts a body card and
// a second click places it (on the card it acts on) or puts it back (on the
// card itself, on the empty table, or with the right button).
//
// Every step goes through the cards' own touch entry points, the ones a
// drag uses (begin drag, pointer enter and leave, drag move, end drag), so
// the rules, the target lights, the previews, the table lock and the action
// queue are the drag's own; this class only decides which card is meant.
#include "core/GameVocabulary.h"
#include "host/PointerEventData.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

class CardAim;
class CardObject;
class TableSlots;

class TableFocus {
public:
    enum class Hold { None, Keys, Click };

    TableFocus(TableSlots& table, CardAim* aim);
    ~TableFocus();
    TableFocus(const TableFocus&) = delete;
    TableFocus& operator=(const TableFocus&) = delete;

    // A logical key of the battle window; false when it is not the table's
    // (then "No" opens the pause menu as before).
    bool onKey(QuillFrameWork::EnumCtrlerType key);
    // A click that was no drag, on a card (none: the table or anything else).
    void onClick(CardObject* card);
    // Puts a held card back (the right button, or the window losing input).
    void putBack();
    // Once a frame: follows the drag rules while a card is held (the table
    // lock closing drops it) and keeps focus and marker on live cards.
    void update();
    // Tries the drop of source on target as a held card shows it and puts
    // the card back, all at once (no frame passes): `read` is called while
    // the target's preview stands. False when the card cannot be picked up
    // or the target does not take it. Focus and marker are left as they were.
    bool tryOut(CardObject* source, CardObject* target, const std::function<void()>& read);
    // Off: no marker is drawn (the mouse is in use); focus is kept.
    void showMarker(bool shown);

    CardObject* focused() const { return focused_; }
    CardObject* held() const { return held_; }
    Hold hold() const { return hold_; }
    // The body cards the focus moves over before a card is picked up.
    std::vector<CardObject*> bodyCards() const;
    // The cards the held card may be dropped on now.
    std::vector<CardObject*> targets() const;
    // Cards this close in height lie in one row (canvas units).
    static constexpr float kRowTolerance = 80.f;
    // Where the marker would go from `from` for a direction key (none: stays).
    CardObject* next(CardObject* from, QuillFrameWork::EnumCtrlerType key, const std::vector<CardObject*>& among) const;
    // The direction key that leads from the focus towards the card (the
    // longer way first; `across`: the other one). None when it has focus.
    QuillFrameWork::EnumCtrlerType directionTo(const CardObject* card, bool across = false) const;

private:
    void focusOn(CardObject* card);
    bool pickUp(CardObject* card, Hold how);
    void drop();
    void clearHold();
    void refreshMarker();
    bool isLive(const CardObject* card) const;
    // The tooltip text the focused card shows (a hand's: what it holds).
    static std::string tipOf(CardObject* card);
    // Shows the focused card's tooltip again once what it says has changed
    // (a hand that took a card by a key drop still showed its empty tip).
    void refreshTip();
    QuillHost::Vector2 placeOf(const CardObject* card) const;
    // The cards as the table's rows, top row first, each left to right.
    std::vector<std::vector<CardObject*>> rows(std::vector<CardObject*> cards) const;
    CardObject* nearest(QuillHost::Vector2 to, const std::vector<CardObject*>& among) const;

    TableSlots& table_;
    CardAim* aim_;
    QuillHost::PointerEventData pointer_;
    CardObject* focused_ = nullptr;
    CardObject* held_ = nullptr;
    Hold hold_ = Hold::None;
    bool markerShown_ = false;
    std::string tipShown_;
    QuillHost::WeakRef<QuillHost::SceneObject> markedView_;
    QuillHost::WeakRef<QuillHost::SceneObject> liftedView_;
};
