/*
 * Owns the running units, sorted into lists by group. Both create methods fill in a unit's
 * configuration and pass it to add, which stores and starts it; update then moves it, stops it on
 * request and frees it once it is over.
 */
#include "battle/UnitManager.h"

#include "battle/Bullet.h"
#include "battle/CardAtkPara.h"
#include "battle/HurtUnit.h"
#include "host/SceneObject.h"

UnitManager::~UnitManager() = default;

Unit* UnitManager::add(std::unique_ptr<Unit> unit) {
    Unit* raw = unit.get();
    // Table and configuration are in place before start, so the start steps can read both.
    raw->tableSlots = tableSlots;
    lists_[static_cast<size_t>(raw->group())].push_back(std::move(unit));
    raw->start();
    return raw;
}

Unit* UnitManager::createBullet(CardAtkPara* para) {
    auto bullet = std::make_unique<Bullet>();
    bullet->config["atkPara"] = QuillFrameWork::Value::object(para);
    return add(std::move(bullet));
}

Unit* UnitManager::createHurt(QuillHost::SceneObject* place, const std::string& text) {
    auto unit = std::make_unique<HurtUnit>();
    unit->config["targetTr"] = QuillFrameWork::Value::object(place);
    unit->config["desc"] = text;
    return add(std::move(unit));
}

void UnitManager::update(float dt) {
    for (auto& list : lists_) {
        // Units made during this pass (a hit that launches a follow-up)
        // start moving next frame.
        size_t n = list.size();
        // An update may add to this list and move its storage, so units are reached by index, not
        // by iterator.
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            Unit* unit = list[i].get();
            if (unit->isOver) continue;
            unit->update(dt);
            if (unit->deleteLater) unit->stop();
        }
        // Units are freed only after the loop, so indexes hold during the pass; raw pointers to a
        // finished unit dangle from here on.
        std::erase_if(list, [](const std::unique_ptr<Unit>& unit) { return unit->isOver; });
    }
}

std::vector<Unit*> UnitManager::units(UnitGroup group) const {
    std::vector<Unit*> out;
    for (auto& unit : lists_[static_cast<size_t>(group)])
        if (!unit->isOver) out.push_back(unit.get());
    return out;
}

int UnitManager::count(UnitGroup group) const { return static_cast<int>(units(group).size()); }
