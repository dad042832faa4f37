#pragma once
// A tree of objects written out as text, one object a line: its name,
// active flag, place, rectangle and what its components show (texts,
// pictures, colours, buttons). Two trees that show the same give the same
// text, so a test can compare what a window shows with what another shows.
#include "host/Button.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <sstream>
#include <string>

namespace QuillTest {

inline void dumpTree(const QuillHost::SceneObject& o, int depth, std::ostringstream& out) {
    auto v2 = [&](QuillHost::Vector2 v) { out << '(' << v.x << ',' << v.y << ')'; };
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << (o.activeSelf() ? " on" : " off");
    QuillHost::Vector3 p = o.localPosition(), r = o.localEulerAngles(), s = o.localScale();
    out << " at(" << p.x << ',' << p.y << ',' << p.z << ") turn(" << r.z << ") scale(" << s.x << ',' << s.y << ')';
    if (const QuillHost::RectTransform* rect = o.rectTransform()) {
        out << " rect";
        v2(rect->anchorMin()), v2(rect->anchorMax()), v2(rect->pivot()), v2(rect->sizeDelta()), v2(rect->anchoredPosition());
    }
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        out << " [" << (c->enabled() ? "" : "off ");
        if (const auto* g = dynamic_cast<const QuillHost::Graphic*>(c.get())) {
            QuillHost::Color k = g->color();
            out << "colour(" << k.r << ',' << k.g << ',' << k.b << ',' << k.a << ") ";
        }
        if (const auto* t = dynamic_cast<const QuillHost::Text*>(c.get()))
            out << "text \"" << t->text() << "\" " << t->fontSize();
        else if (const auto* i = dynamic_cast<const QuillHost::Image*>(c.get()))
            out << "image " << i->sprite() << i->texture() << ' ' << i->fillAmount();
        else if (const auto* b = dynamic_cast<const QuillHost::Button*>(c.get()))
            out << "button " << (b->interactable() ? "on" : "off") << " listeners " << b->onClick.size();
        else
            out << "component";
        out << ']';
    }
    out << '\n';
    for (int i = 0; i < o.childCount(); ++i) dumpTree(*o.child(i), depth + 1, out);
}

inline std::string dumpTree(const QuillHost::SceneObject& root) {
    std::ostringstream out;
    dumpTree(root, 0, out);
    return out.str();
}

} // namespace QuillTest
