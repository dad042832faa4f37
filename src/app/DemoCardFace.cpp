/*
 * Shows a card's fields on the child objects of the scene object it sits on. awake pushes the
 * fields, as they stand at that moment, into children looked up by path, and hides those whose
 * field is empty or zero. readFields and clone are the two ways the fields get their values here,
 * and a field changed after awake does not reach the children through this code.
 */
#include "app/DemoCardFace.h"

#include "host/Color.h"
#include "host/FieldReader.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/TextRun.h"

namespace QuillApp {

using namespace QuillHost;

namespace {

// The card views' name colours by kind.
Color nameColour(const std::string& kind) {
    if (kind == "monster") return Color::fromBytes(200, 0, 0);
    if (kind == "weapon") return Color::fromBytes(0, 0, 227);
    if (kind == "drug") return Color::fromBytes(1, 140, 1);
    if (kind == "npc") return Color::fromBytes(3, 50, 55);
    return Color::fromBytes(37, 37, 37);
}

// Like the two helpers below, passes over a missing child or component silently, so a card may
// lack a part.
void setText(SceneObject& card, const char* path, const std::string& text) {
    if (SceneObject* o = card.find(path))
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

void setSprite(SceneObject& card, const char* path, const std::string& sprite) {
    if (SceneObject* o = card.find(path))
        if (auto* i = o->getComponent<Image>()) i->setSprite(sprite);
}

void show(SceneObject& card, const char* path, bool on) {
    if (SceneObject* o = card.find(path)) o->setActive(on);
}

} // namespace

void DemoCardFace::awake() {
    SceneObject& card = owner();
    if (auto* back = card.getComponent<Image>()) back->setSprite(paper);
    setSprite(card, "picture", picture);
    show(card, "picture", !picture.empty());
    setText(card, "Name", title);
    show(card, "Name", !title.empty());
    Color colour = nameColour(kind);
    // The kind's colour is set again after a failed parse, so the result does not depend on what
    // the parse left in colour.
    if (!nameColor.empty() && !parseColorText(nameColor, colour)) colour = nameColour(kind);
    if (SceneObject* n = card.find("Name"))
        if (auto* t = n->getComponent<Text>()) t->setColor(colour);
    setText(card, "pointTag/num", std::to_string(point));
    setText(card, "shieldTag/num", std::to_string(defence));
    show(card, "shieldTag", defence > 0);
    show(card, "pointTag", point > 0);
    show(card, "time_out", clock);
    show(card, "skill", !skill.empty());
    setText(card, "skill/Text", skill);
    // One notch per point of life along the bottom edge.
    if (SceneObject* notches = card.find("life"))
        for (int i = 0; i < notches->childCount(); ++i) notches->child(i)->setActive(i < life);
}

void DemoCardFace::readFields(FieldReader& f) {
    Component::readFields(f);
    title = f.text("title", title);
    paper = f.text("paper", paper);
    picture = f.text("picture", picture);
    kind = f.text("kind", kind);
    skill = f.text("skill", skill);
    point = f.integer("point", point);
    defence = f.integer("defence", defence);
    life = f.integer("life", life);
    clock = f.flag("clock", clock);
    nameColor = f.text("nameColor", nameColor);
    // An empty nameColor is valid and means the kind's colour. The parsed value is dropped, since
    // awake parses the text again.
    if (Color c; !nameColor.empty() && !parseColorText(nameColor, c)) f.fail("nameColor", "expected a colour like \"#rrggbb\"");
}

// A field added to the class has to be copied here and read in readFields, or a copied card shows
// that field's default.
std::unique_ptr<Component> DemoCardFace::clone() const {
    auto c = std::make_unique<DemoCardFace>();
    c->title = title;
    c->paper = paper;
    c->picture = picture;
    c->kind = kind;
    c->skill = skill;
    c->point = point;
    c->defence = defence;
    c->life = life;
    c->clock = clock;
    c->nameColor = nameColor;
    return c;
}

} // namespace QuillApp
