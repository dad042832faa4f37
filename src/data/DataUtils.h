#pragma once
// Classes by name: the tables and the code name card kinds, skills,
// conditions, screen effects and data handlers by string. Each folder
// registers its classes with an explicit function called at start (never
// from static initialisers, which the linker may drop); a name registered
// twice stops the start.
//
//     utils.registerClass<CardBaseSkillObject, CardSkillObject12>("CardSkillObject12");
//     std::unique_ptr<CardBaseSkillObject> skill = utils.getActivator<CardBaseSkillObject>("CardSkillObject12");
#include "core/SingletonData.h"
#include "core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace QuillHost {
struct AnimatorController;
class Template;
} // namespace QuillHost

namespace QuillFrameWork {

class DataUtils : public SingletonData<DataUtils> {
public:
    // One registered class: its name, the base its objects are created as,
    // and how to make one (none for a name whose class is still to come).
    struct ClassEntry {
        std::string name;
        std::type_index base = typeid(void);
        std::function<void*()> make;
    };

    DataUtils() = default;

    template <class Base, class Derived>
    void registerClass(const std::string& name) {
        static_assert(std::is_base_of_v<Base, Derived>, "a class is created as one of its bases");
        add({name, typeid(Base), [] { return static_cast<void*>(static_cast<Base*>(new Derived())); }});
    }
    // A name whose class is not written yet: known to getTypeByName, creates nothing.
    void registerPlaceholder(const std::string& name);

    // The class registered under exactly this name, or none.
    const ClassEntry* getTypeByName(const std::string& name) const;
    static const ClassEntry* getType(const std::string& name) { return Instance().getTypeByName(name); }
    bool hasClass(const std::string& name) const { return getTypeByName(name) != nullptr; }
    std::vector<std::string> classNames() const;

    // A new object of the named class as a Base; none (and an error log) for
    // an unknown name, a placeholder, or a class registered under another base.
    template <class Base>
    std::unique_ptr<Base> getActivator(const std::string& name) const {
        const ClassEntry* entry = getTypeByName(name);
        if (!entry) {
            logCannotCreate(name, "no class has this name");
            return nullptr;
        }
        return getActivator<Base>(*entry);
    }
    template <class Base>
    std::unique_ptr<Base> getActivator(const ClassEntry& entry) const {
        if (!entry.make) {
            logCannotCreate(entry.name, "its class is not written yet");
            return nullptr;
        }
        if (entry.base != typeid(Base)) {
            logCannotCreate(entry.name, "it is registered under another base class");
            return nullptr;
        }
        return std::unique_ptr<Base>(static_cast<Base*>(entry.make()));
    }

    // The card animation controller "Card/card_animator/" + name, loaded once
    // through the running host (a missing one is kept as none), and the table
    // background template "Prefabs/SceneBack/" + name, which the host's
    // template cache keeps for as long as the host lives. Without a host
    // both answer none.
    std::shared_ptr<const QuillHost::AnimatorController> getAnimator(const std::string& name);
    const QuillHost::Template* getTableBackObject(const std::string& name);

    // A fresh empty parameter map.
    ValueMap popDict();
    // Around a battle: maps made ahead, the map stack emptied afterwards.
    // The animator cache is emptied too; the registry is not a cache and stays.
    void battlePrepare();
    void battleFinishPrepare() {}
    void battleClear();

private:
    void add(ClassEntry entry);
    static void logCannotCreate(const std::string& name, const std::string& why);

    std::map<std::string, ClassEntry> _types;
    std::vector<ValueMap> _dictStack;
    std::map<std::string, std::shared_ptr<const QuillHost::AnimatorController>> _animators;
};

} // namespace QuillFrameWork
