#pragma once
// A short-lived thing of the table that is not a card: a projectile or a
// damage text. Starting runs its prepare, object and extra steps; stopping
// runs extra, object and over in reverse and sets isOver.
#include "core/Value.h"

#include <string>

namespace QuillHost {
class SceneObject;
}
class TableSlots;

enum class UnitGroup { None = 0, Bullet = 1, HurtUnit = 2, Max = 3 };

class Unit {
public:
    virtual ~Unit() = default;

    virtual UnitGroup group() const { return UnitGroup::None; }

    TableSlots* tableSlots = nullptr;
    QuillFrameWork::ValueMap config;
    // Its object on the screen; none without a view.
    QuillHost::SceneObject* object = nullptr;
    bool isOver = false;
    // Asks the manager to stop it right after its update.
    bool deleteLater = false;

    // The configuration value under key; none when missing.
    const QuillFrameWork::Value& configValue(const std::string& key) const;

    void start();
    virtual void update(float dt) { (void)dt; }
    void stop();

protected:
    virtual void startPrepare() {}
    virtual void startObject() {}
    virtual void startExtra() {}
    virtual void stopExtra() {}
    virtual void stopObject() {}
    virtual void stopOver() {}
};
