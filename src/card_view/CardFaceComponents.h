#pragma once
// Makes the card faces known to templates by name: "CardProto" and
// "CardReverseSideObject". Safe to call more than once.
void registerCardFaceComponents();
