#pragma once
// Small looks the card kinds share on their faces.
class CardObject;
class CardProto;

class KindView {
public:
    // The picture faces left (mirrored) or right.
    static void mirrorPicture(CardProto& face, bool mirrored);
    // The life icons are hidden when any skill of the card costs nothing.
    static void hideLifeIconsForFreeSkills(CardObject& card, CardProto& face);
};
