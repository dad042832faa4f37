/*
 * Registers the demo's component types and a scene whose builder instantiates one template. If the
 * template cannot be made, the reason is logged and a plain desk with that reason written on it is
 * built in code instead, so the scene is not left empty.
 */
#include "app/DemoDesk.h"

#include "app/DemoCardFace.h"
#include "app/DemoDrag.h"
#include "app/DemoFilm.h"
#include "host/Canvas.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "host/Text.h"
#include "core/Debuger.h"

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;

namespace {

// Something visible even when the template is gone.
void buildFallback(Host& host, const std::string& why) {
    SceneObject* canvas = host.createObject("DemoCanvas");
    canvas->addComponent<Canvas>();
    SceneObject* desk = host.createObject("desk", canvas);
    desk->addComponent<Image>()->setSprite("desk:wood:night");
    RectTransform& r = desk->addRectTransform();
    // Anchors at opposite corners with no extra size stretch the desk over the whole canvas.
    r.setAnchors({0.f, 0.f}, {1.f, 1.f});
    r.setSizeDelta({0.f, 0.f});
    SceneObject* note = host.createObject("note", canvas);
    auto* text = note->addComponent<Text>();
    text->setText("演示桌面缺失 · The demo desk is missing\n" + why);
    text->setFontSize(28.f);
    RectTransform& n = note->addRectTransform();
    n.setSizeDelta({900.f, 200.f});
    n.setAnchoredPosition({0.f, 0.f});
}

} // namespace

void DemoDesk::registerWith(Host& host) {
    auto& reg = ComponentRegistry::instance();
    reg.add<DemoCardFace>("DemoCardFace");
    reg.add<DemoDrag>("DemoDrag");
    reg.add<DemoFilm>("DemoFilm");
    // The builder keeps a reference to the host and runs later, so the host must outlive the
    // registration.
    host.registerScene(kSceneName, [&host](Scene&) { build(host); });
}

void DemoDesk::build(Host& host) {
    if (!host.instantiate(kTemplate)) {
        // Read at once, before the fallback is built, because it is shown there as well.
        std::string why = host.templates().lastError();
        Debuger::LogError(std::string("the demo desk could not be built: ") + why);
        buildFallback(host, why);
    }
}

} // namespace QuillApp
