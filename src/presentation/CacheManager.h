#pragma once
// Pools of often made objects (card views, skill labels, projectiles, pop
// texts, hurt marks) by index. An empty pool makes a new object from the
// index's template; a returned object waits, inactive, under the hidden
// holder "cacheObject", which lives across scene loads.
#include "core/Singleton.h"
#include "host/WeakRef.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

class CacheManager : public Singleton<CacheManager> {
public:
    enum class ResourceType { Template = 0, Animator = 1 };

    static constexpr int CardProtoIndex = 1;
    static constexpr int SkillProtoIndex = 2;
    static constexpr int MainCardProtoIndex = 3;
    static constexpr int BulletIndex = 4;
    static constexpr int CardProtoBossIndex = 5;
    static constexpr int DialogIndex = 6;
    static constexpr int HurtMarkIndex = 7;

    // None for an index that only gives placeholders (an Animator index, a
    // missing template); the reason is logged.
    QuillHost::SceneObject* popObject(int index);
    void pushObject(int index, QuillHost::SceneObject* object);

    QuillHost::SceneObject* popCardProto(QuillHost::SceneObject* parent);
    void pushCardProto(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popSkillProto(QuillHost::SceneObject* parent);
    void pushSkillProto(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popMainCardProto(QuillHost::SceneObject* parent);
    void pushMainCardProto(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popBulletObject(QuillHost::SceneObject* parent);
    void pushBulletObject(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popCardProtoBoss(QuillHost::SceneObject* parent);
    void pushCardProtoBoss(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popDialog(QuillHost::SceneObject* parent);
    void pushDialog(QuillHost::SceneObject* object);
    QuillHost::SceneObject* popHurtMark(QuillHost::SceneObject* parent);
    void pushHurtMark(QuillHost::SceneObject* object);

    // Makes objects of an index until its pool holds `count`, at most `most`
    // of them, so that later pops take them instead of building them from
    // the template. Returns how many it made.
    int warm(int index, int count, int most);

    // Destroys every pooled object at once and forgets the pools.
    void stop();

    // Objects waiting in the pool of an index.
    int pooledCount(int index) const;
    QuillHost::SceneObject* holder();

    std::map<int, ResourceType> ResourceTypes;
    std::map<int, std::string> prafabPath;

protected:
    void Init() override;

private:
    friend class Singleton<CacheManager>;
    CacheManager() = default;

    // Parent, activate, stop tweens: what every pop does.
    QuillHost::SceneObject* take(int index, QuillHost::SceneObject* parent);
    // Stop tweens, deactivate, park under the holder, push.
    void putBack(int index, QuillHost::SceneObject* object, bool resetRotation);
    QuillHost::SceneObject* popCardLike(int index, QuillHost::SceneObject* parent, bool dropSound);
    void logMissingTemplateOnce(int index, const std::string& path);

    std::map<int, std::vector<QuillHost::WeakRef<QuillHost::SceneObject>>> objStack;
    QuillHost::WeakRef<QuillHost::SceneObject> cacheObject;
    std::set<int> reportedMissing_;
};

} // namespace QuillFrameWork
