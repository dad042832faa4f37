/*
 * Hands the start screen over to the shared UI manager; the flow controller passed in is not used.
 */
#include "game/WindowStartScreen.h"

#include "core/Value.h"
#include "host/Camera.h"
#include "ui/UIManager.h"

namespace QuillFrameWork {

void WindowStartScreen::open(GameStart&, QuillHost::Camera* camera) {
    UIManager::Instance().OpenUICloseOthers(EnumUIType::StartUI, {Value::object(camera)});
}

} // namespace QuillFrameWork
