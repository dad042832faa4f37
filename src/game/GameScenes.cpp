#include "game/GameScenes.h"

#include "game/GameStart.h"
#include "game/LoadingObject.h"
#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "presentation/RoomCtrler.h"
#include "host/Templates.h"

void GameScenes::registerWith(QuillHost::Host& host) {
    QuillHost::Host* owner = &host;
    host.registerScene(StartScene, [owner](QuillHost::Scene&) { buildStart(*owner); });
    host.registerScene(LoadingScene, [owner](QuillHost::Scene&) { buildLoading(*owner); });
}

void GameScenes::buildStart(QuillHost::Host& host) {
    // The canvas first: the controller finds it when it is made.
    QuillHost::SceneObject* canvas = host.createObject(CanvasName);
    canvas->addRectTransform();
    canvas->addComponent<QuillHost::Canvas>();
    // The screen-effect volume with the heart's effects and the film; the
    // controller hands it to the screen-effect manager.
    QuillHost::SceneObject* volume =
        host.templates().exists(VolumeTemplate) ? host.instantiate(VolumeTemplate, nullptr) : nullptr;
    QuillHost::SceneObject* controller = host.createObject(ControllerName);
    controller->setTag("MainCamera");
    controller->addComponent<QuillHost::Camera>();
    auto* flow = controller->addComponent<GameStart>();
    flow->volume = volume;
    // The room behind the start screen, drawn under the windows.
    QuillHost::SceneObject* roomCanvas = host.createObject(RoomCanvasName);
    roomCanvas->addRectTransform();
    roomCanvas->addComponent<QuillHost::Canvas>()->setSortingOrder(RoomSortingOrder);
    if (QuillHost::SceneObject* room = host.instantiate(RoomTemplate, roomCanvas))
        flow->roomCtrler = room->getComponent<RoomCtrler>();
}

void GameScenes::buildLoading(QuillHost::Host& host) {
    host.createObject("Loading")->addComponent<LoadingObject>();
}
