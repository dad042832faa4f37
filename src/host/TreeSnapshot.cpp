/*
 * Records a tree of objects as a flat list, each parent ahead of its children, and can later write
 * the recorded values back onto those same objects. of() fills the list through record().
 * restore() first has intact() check that the recorded objects and components are still there with
 * the same children, and only then changes anything; its later steps use the references without
 * checking them again. Active flags come last, in a separate pass from the end of the list.
 */
#include "host/TreeSnapshot.h"

#include "host/Button.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>

namespace QuillHost {

TreeSnapshot TreeSnapshot::of(SceneObject& root, const Component* leaveOut) {
    TreeSnapshot snapshot;
    record(root, leaveOut, snapshot.objects_);
    return snapshot;
}

// The node is stored before the children are visited; restore() depends on this order when it
// walks the list backwards to reach children before parents.
void TreeSnapshot::record(SceneObject& object, const Component* leaveOut, std::vector<Node>& into) {
    Node node;
    node.object = object.weak();
    node.active = object.activeSelf();
    node.position = object.localPosition();
    node.rotation = object.localEulerAngles();
    node.scale = object.localScale();
    if (const RectTransform* r = object.rectTransform()) {
        node.hasRect = true;
        node.anchorMin = r->anchorMin();
        node.anchorMax = r->anchorMax();
        node.pivot = r->pivot();
        node.sizeDelta = r->sizeDelta();
        node.anchoredPosition = r->anchoredPosition();
    }
    for (const auto& c : object.components()) {
        // The component left out gets no Look, so if it is still on its object at restore() it is
        // destroyed there like one added later.
        if (c.get() == leaveOut) continue;
        Look look;
        look.component = c->weak();
        look.enabled = c->enabled();
        // These checks are not alternatives: a Text is also a Graphic, so one component can fill
        // several parts of its Look.
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
            look.color = graphic->color();
            look.raycastTarget = graphic->raycastTarget();
        }
        if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            look.text = text->text();
            look.font = text->font();
            look.fontSize = text->fontSize();
            look.alignment = static_cast<int>(text->alignment());
        }
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            look.sprite = image->sprite();
            look.texture = image->texture();
            look.fillAmount = image->fillAmount();
        }
        if (const auto* selectable = dynamic_cast<const Selectable*>(c.get())) look.interactable = selectable->interactable();
        node.looks.push_back(std::move(look));
    }
    // Plain pointers, kept for identity and order. intact() only compares them, and restore()
    // follows them once they have matched living children.
    for (int i = 0; i < object.childCount(); ++i) node.children.push_back(object.child(i));
    into.push_back(std::move(node));
    for (int i = 0; i < object.childCount(); ++i) record(*object.child(i), leaveOut, into);
}

// Every object and component recorded is still there, and no child came.
bool TreeSnapshot::intact() const {
    // A snapshot that recorded nothing cannot be restored.
    if (objects_.empty()) return false;
    for (const Node& node : objects_) {
        const SceneObject* o = node.object.get();
        // With the same number of children, and each present child found among those recorded
        // below, the two sets are equal. A changed order is accepted, since restore() sets it
        // right.
        if (!o || o->isDestroyed() || o->childCount() != static_cast<int>(node.children.size())) return false;
        for (int i = 0; i < o->childCount(); ++i)
            if (std::find(node.children.begin(), node.children.end(), o->child(i)) == node.children.end()) return false;
        for (const Look& look : node.looks)
            if (!look.component || look.component->isDestroyed()) return false;
    }
    return true;
}

bool TreeSnapshot::restore() const {
    // Checked before the first write, so a refusal leaves the tree as it was.
    if (!intact()) return false;
    for (const Node& node : objects_) {
        SceneObject& o = *node.object.get();
        // Components added since (a sound source, a pointer listener) go.
        for (const auto& c : o.components())
            if (!c->isDestroyed() && std::none_of(node.looks.begin(), node.looks.end(),
                             [&](const Look& look) { return look.component.get() == c.get(); }))
                c->destroy();
        // Puts the children back in recorded order, index 0 first. The cast is needed because the
        // list holds pointers to const.
        for (size_t i = 0; i < node.children.size(); ++i)
            const_cast<SceneObject*>(node.children[i])->setSiblingIndex(static_cast<int>(i));
        if (RectTransform* r = o.rectTransform(); r && node.hasRect) {
            r->setAnchors(node.anchorMin, node.anchorMax);
            r->setPivot(node.pivot);
            r->setSizeDelta(node.sizeDelta);
            r->setAnchoredPosition(node.anchoredPosition);
            // The anchored position covers two axes only, so x and y stay as the rectangle setters
            // left them and just the depth comes from the record.
            Vector3 p = o.localPosition();
            o.setLocalPosition({p.x, p.y, node.position.z});
        } else {
            o.setLocalPosition(node.position);
        }
        o.setLocalEulerAngles(node.rotation);
        o.setLocalScale(node.scale);
        for (const Look& look : node.looks) {
            // Cannot be null: intact() checked each recorded component, and the loop above
            // destroys only components without a Look.
            Component* c = look.component.get();
            c->setEnabled(look.enabled);
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                // The colour is set only if one was recorded, which record() does for graphics.
                if (look.color) graphic->setColor(*look.color);
                graphic->setRaycastTarget(look.raycastTarget);
            }
            if (auto* text = dynamic_cast<Text*>(c)) {
                text->setText(look.text);
                text->setFont(look.font);
                text->setFontSize(look.fontSize);
                text->setAlignment(static_cast<TextAlignment>(look.alignment));
            }
            if (auto* image = dynamic_cast<Image*>(c)) {
                image->setSprite(look.sprite);
                image->setTexture(look.texture);
                image->setFillAmount(look.fillAmount);
            }
            if (auto* selectable = dynamic_cast<Selectable*>(c)) selectable->setInteractable(look.interactable);
            // A fresh button has no listeners; the last user's are gone.
            if (auto* button = dynamic_cast<Button*>(c)) button->onClick.clear();
        }
    }
    // Children before parents, so that nothing is switched on on the way.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) it->object.get()->setActive(it->active);
    return true;
}

} // namespace QuillHost
