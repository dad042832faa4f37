#pragma once
// The projectiles and damage texts of one table, one list per unit group,
// updated in group order every frame.
#include "battle/Unit.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QuillHost {
class SceneObject;
}
class CardAtkPara;
class TableSlots;

class UnitManager {
public:
    explicit UnitManager(TableSlots* table) : tableSlots(table) {}
    ~UnitManager();
    UnitManager(const UnitManager&) = delete;
    UnitManager& operator=(const UnitManager&) = delete;

    TableSlots* tableSlots = nullptr;

    void start() {}
    void update(float dt);

    // A projectile carrying the hit to para's target.
    Unit* createBullet(CardAtkPara* para);
    // A damage text at a place.
    Unit* createHurt(QuillHost::SceneObject* place, const std::string& text);

    // The running units of a group, oldest first.
    std::vector<Unit*> units(UnitGroup group) const;
    int count(UnitGroup group) const;

private:
    Unit* add(std::unique_ptr<Unit> unit);
    std::array<std::vector<std::unique_ptr<Unit>>, static_cast<size_t>(UnitGroup::Max)> lists_;
};
