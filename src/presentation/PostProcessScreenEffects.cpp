/*
 * Forwards the game flow's calls: the volume and table rows go to the PostProcessingManager
 * singleton, the lasting effects go through TransTools. The running flag gates update but not
 * addPostObject, so a row requested before start is set up yet does not advance until start.
 */
#include "presentation/PostProcessScreenEffects.h"

#include "host/PostProcessVolume.h"
#include "host/SceneObject.h"
#include "presentation/PostProcessingManager.h"
#include "presentation/TransTools.h"

namespace QuillFrameWork {

void PostProcessScreenEffects::setVolume(QuillHost::SceneObject* volume) {
    PostProcessingManager::Instance().setVolume(volume ? volume->getComponent<QuillHost::PostProcessVolume>() : nullptr);
}

void PostProcessScreenEffects::start() { running_ = true; }

void PostProcessScreenEffects::update(float dt) {
    if (running_) PostProcessingManager::Instance().update(dt);
}

// The singleton's stop also drops the volume, so setVolume is needed again before effects can
// advance.
void PostProcessScreenEffects::stop() {
    running_ = false;
    PostProcessingManager::Instance().stop();
}

void PostProcessScreenEffects::addPostObject(int rowId) {
    if (rowId > 0) PostProcessingManager::Instance().addPostObject(rowId);
}

void PostProcessScreenEffects::changePostProcess(PostProcessType type, int value) {
    TransTools::Instance().ChangePostProcess(type, value);
}

} // namespace QuillFrameWork
