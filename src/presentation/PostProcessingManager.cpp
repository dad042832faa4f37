/*
 * Turns a table row into a running effect and carries it to its end. addPostObject builds the
 * effect and its configuration by class name and appends it to the list; update advances the list,
 * then stops and removes the effects that report isOver. The list owns its effects, while the
 * volume is held by weak reference.
 */
#include "presentation/PostProcessingManager.h"

#include "data/MainData.h"
#include "data/PostProcessData.h"
#include "host/PostProcessVolume.h"
#include "presentation/PostProssingPara.h"

#include <algorithm>

namespace QuillFrameWork {

void PostProcessingManager::setVolume(QuillHost::PostProcessVolume* volume) {
    postProcessVolume = volume ? volume->weakAs(volume) : QuillHost::WeakRef<QuillHost::PostProcessVolume>();
}

void PostProcessingManager::addPostObject(int rowId) {
    const PostProcessData* row = MainData::Instance().findPostProcessData(rowId);
    if (!row) return;
    // The match is on the kind, not the row id: a second row of a running kind only resets the
    // effect, and its own paraValues are not read.
    for (auto& running : postObjectList)
        if (running->type == row->type) {
            running->reset();
            return;
        }
    std::unique_ptr<BasePostObject> object = PostProssingPara::createObject(PostProssingPara::objectClassName(row->type));
    if (!object) return;
    std::shared_ptr<BasePostProcessConfig> config = PostProssingPara::createConfig(PostProssingPara::configClassName(row->type));
    config->init(row->paraValues);
    object->setUp(postProcessVolume, row->type, std::move(config));
    object->init();
    object->start();
    postObjectList.push_back(std::move(object));
}

void PostProcessingManager::update(float dt) {
    // Without a volume the effects stay in the list, neither advancing nor ending.
    if (!postProcessVolume) return;
    // An effect started from an update lands at the end and is updated too.
    for (size_t i = 0; i < postObjectList.size(); ++i) postObjectList[i]->update(dt);
    // The partition is stable, so the remaining effects keep the order they were started in.
    auto over = std::stable_partition(postObjectList.begin(), postObjectList.end(), [](const auto& o) { return !o->isOver; });
    for (auto it = over; it != postObjectList.end(); ++it) (*it)->stop();
    postObjectList.erase(over, postObjectList.end());
}

void PostProcessingManager::stop() {
    for (auto& object : postObjectList) object->stop();
    postObjectList.clear();
    postProcessVolume = {};
}

} // namespace QuillFrameWork
