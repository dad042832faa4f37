#pragma once
// Everything a battle creates (cards, skills, buffs, attacks, queued actions,
// record copies) is owned here until the battle ends. Lists and fields hold
// plain pointers, so a card that has left the table is still a valid object
// (with isOver set) for whoever still points at it.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class BattleArena {
public:
    BattleArena() = default;
    ~BattleArena() { clear(); }
    BattleArena(const BattleArena&) = delete;
    BattleArena& operator=(const BattleArena&) = delete;

    template <class T, class... Args>
    T* make(Args&&... args) {
        return adopt(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Takes ownership; a null pointer stays null.
    template <class T>
    T* adopt(std::unique_ptr<T> object) {
        T* raw = object.get();
        if (!raw) return nullptr;
        // Room first, so that the emplace cannot throw with the object let
        // go; doubled, so that a battle's thousands of objects do not copy
        // the whole list each.
        if (items_.size() == items_.capacity()) items_.reserve(items_.empty() ? 64 : items_.capacity() * 2);
        items_.emplace_back(raw, [](void* p) { delete static_cast<T*>(p); });
        object.release();
        return raw;
    }

    // Frees everything, newest first. Objects may not reach each other from
    // their destructors: by then their neighbours may already be gone.
    void clear();
    std::size_t size() const { return items_.size(); }

private:
    std::vector<std::unique_ptr<void, void (*)(void*)>> items_;
};
