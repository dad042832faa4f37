/*
 * Turns a clip's layers into a tree of scene objects and poses them for the time asked. The
 * constructor builds the tree and shows time 0; show() then refits the root to the target and
 * copies the script's poses onto the objects. layers_ runs parallel to the script's layers, so one
 * index serves both. The objects are held weakly, since the scene may destroy them before the
 * stage goes.
 */
#include "host/ClipStage.h"

#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>

namespace QuillHost {

ClipStage::ClipStage(SceneObject& target, std::shared_ptr<const ClipScript> script, const std::string& name)
    : script_(std::move(script)) {
    build(target, name);
}

ClipStage::~ClipStage() {
    // The root may have gone already, or be waiting for its destruction.
    if (SceneObject* r = root_.get(); r && !r->isDestroyed()) r->destroy();
}

void ClipStage::build(SceneObject& target, const std::string& name) {
    SceneObject* root = target.host().createObject(name, &target);
    root_ = root->weak();
    RectTransform& rt = root->addRectTransform();
    rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.setPivot({0.5f, 0.5f});
    rt.setSize(script_->size);
    if (script_->background.a > 0.f) {
        Image* back = root->addComponent<Image>();
        back->setColor(script_->background);
        back->setRaycastTarget(false);
    }
    // Layers sit on the lower-left corner of their parent: the stage's own
    // corner, or a parent layer's pivot.
    for (const ClipLayer& layer : script_->layers) {
        // The parent's object exists by now, because a parent's index is smaller than its child's.
        SceneObject* parent = layer.parent >= 0 ? layers_[static_cast<size_t>(layer.parent)].get() : root;
        SceneObject* o = target.host().createObject(layer.name, parent ? parent : root);
        RectTransform& r = o->addRectTransform();
        // Anchoring to the parent's pivot puts a child at position (0, 0) on the very point its
        // parent turns and scales about.
        Vector2 anchor = layer.parent >= 0 ? script_->layers[static_cast<size_t>(layer.parent)].pivot : Vector2{0.f, 0.f};
        r.setAnchors(anchor, anchor);
        r.setPivot(layer.pivot);
        r.setSize(layer.size);
        // Added to bare groups as well, because show() sends alpha here and colour to the picture
        // or text.
        auto* fade = o->addComponent<FadeGroup>();
        fade->setBlocksRaycasts(false);
        // A sprite goes before solid, and solid before text; a layer with none of them stays a
        // bare group.
        if (!layer.sprite.empty()) {
            Image* image = o->addComponent<Image>();
            image->setSprite(layer.sprite);
            image->setRaycastTarget(false);
        } else if (layer.solid) {
            o->addComponent<Image>()->setRaycastTarget(false);
        } else if (!layer.text.empty()) {
            Text* text = o->addComponent<Text>();
            text->setText(layer.text);
            text->setFont(layer.font);
            text->setFontSize(layer.fontSize);
            text->setRaycastTarget(false);
        }
        // Added once per layer, whatever it shows, to keep the indices in step with the script.
        layers_.push_back(o->weak());
    }
    show(0.f);
}

void ClipStage::fitToTarget() {
    SceneObject* root = root_.get();
    SceneObject* target = root ? root->parent() : nullptr;
    const RectTransform* area = target ? target->rectTransform() : nullptr;
    if (!area) return;
    Vector2 size = area->size();
    // The smaller ratio fits the whole clip in: 1280 x 720 in an area of 1920 x 720 gives min(1.5,
    // 1) = 1, with bars at the sides.
    float k = std::min(size.x / script_->size.x, size.y / script_->size.y);
    // An area without width or height would otherwise shrink the root to nothing.
    if (k <= 0.f) k = 1.f;
    root->setLocalScale({k, k, 1.f});
}

void ClipStage::show(float t) {
    fitToTarget();
    for (size_t i = 0; i < layers_.size(); ++i) {
        SceneObject* o = layers_[i].get();
        // A layer whose object has gone is passed over and the others still move.
        if (!o) continue;
        const ClipLayer& layer = script_->layers[i];
        ClipPose p = script_->poseAt(layer, t);
        o->rectTransform()->setAnchoredPosition(p.position);
        o->setLocalEulerAngles({0.f, 0.f, p.rotation});
        o->setLocalScale({p.scale.x, p.scale.y, 1.f});
        if (auto* fade = o->getComponent<FadeGroup>()) fade->setAlpha(p.alpha);
        if (auto* image = o->getComponent<Image>()) image->setColor(p.color);
        else if (auto* text = o->getComponent<Text>()) text->setColor(p.color);
    }
}

void ClipStage::setVisible(bool visible) {
    if (SceneObject* r = root_.get()) r->setActive(visible);
}

bool ClipStage::visible() const {
    SceneObject* r = root_.get();
    return r && r->activeSelf();
}

SceneObject* ClipStage::layerObject(const std::string& name) const {
    int i = script_->indexOf(name);
    return i >= 0 && static_cast<size_t>(i) < layers_.size() ? layers_[static_cast<size_t>(i)].get() : nullptr;
}

} // namespace QuillHost
