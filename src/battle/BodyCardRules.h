#pragma once
// What the draggable body cards (heart, empty hands, mouth) share: they may
// be picked up only while the table is free, act only on resting cards in
// the rooms or on the body, let their skills claim a drop first, and run
// the action named for the drop's event (or its "ByPreview" twin).
#include "core/GameVocabulary.h"
#include "core/Value.h"

class CardObject;

class BodyCardRules {
public:
    using CardEventType = QuillFrameWork::CardEventType;

    // The table lock is open.
    static bool checkCanDrag(const CardObject& self);
    // The target rests outside the waiting queue and the drop means something.
    static bool checkCanEnterAction(CardObject& self, CardObject* target);
    // None unless the target rests; otherwise the first answer of the
    // card's skills that is not None (None when no skill claims it).
    static CardEventType eventBySkills(CardObject& self, CardObject* target, bool& targetRests);

    // Runs the action the event names on the card; "noneAction" when the
    // card has no method of that name.
    static void runAction(CardObject& self, CardEventType eventType);
    static void runActionByPreview(CardObject& self, CardEventType eventType);

    // The skills whose trigger answers SkillEvent for target fire, first to
    // last; the action ends with counting.
    static void skillAction(CardObject& self, CardObject* target);
    static void skillActionByPreview(CardObject& self, CardObject* target);

    // An event without an action: logged, and the action still ends with
    // counting so that the table moves on.
    static void noneAction(CardObject& self, CardEventType eventType, CardObject* target);
    static void logNoneActionByPreview(CardObject& self, CardEventType eventType, CardObject* target);

    // The event argument a named action receives.
    static CardEventType eventOf(const QuillFrameWork::ValueList& args);
};
