/*
 * Runs a unit's start and stop steps in fixed order, skips stopping one already over, and looks up
 * configuration without inserting keys.
 */
#include "battle/Unit.h"

void Unit::start() {
    startPrepare();
    startObject();
    startExtra();
}

void Unit::stop() {
    if (isOver) return;
    stopExtra();
    stopObject();
    stopOver();
    isOver = true;
}

const QuillFrameWork::Value& Unit::configValue(const std::string& key) const {
    static const QuillFrameWork::Value none;
    auto it = config.find(key);
    return it == config.end() ? none : it->second;
}
