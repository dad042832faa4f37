#pragma once
// Makes the card view kinds known to templates by name: "CardProto",
// "MainCardProto", "CardReverseSideObject". Safe to call more than once.
void registerCardViewComponents();

// Makes "CardDisplayObject" known to the class registry (DataUtils), for the
// popups that create their card displays by name. Safe to call more than once.
void registerCardViewClasses();
