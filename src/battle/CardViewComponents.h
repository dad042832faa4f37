#pragma once
// Makes the card view kinds known to templates by name: "CardProto",
// "MainCardProto", "CardReverseSideObject". Safe to call more than once.
void registerCardViewComponents();
