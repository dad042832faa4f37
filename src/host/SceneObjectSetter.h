#pragma once
// Thin helpers over scene objects that game code calls everywhere: active
// flags, animations by name, and transform getters and setters.
#include "host/Quaternion.h"
#include "host/Vector.h"

#include <string>

namespace QuillHost {
class Animation;
class Animator;
class SceneObject;
} // namespace QuillHost

namespace QuillFrameWork {

class SceneObjectSetter {
public:
    // Changes the active flag only when it differs.
    static void setActiveByCheck(QuillHost::SceneObject* object, bool active);

    // Gives the animator the card animation controller of that name
    // ("Card/card_animator/" + name, cached). Nothing for an empty name or the
    // controller already set; a missing one logs "没有找到对应的动画：" + name.
    static void playAni(QuillHost::Animator* animator, const std::string& name);
    // Plays the clip "Prefabs/UI/Finished/Public_anima/" + name unless it is
    // already playing; returns its length in seconds (0 when there is no such
    // clip; the current clip's length for an empty name).
    static float playAni(QuillHost::Animation* animation, const std::string& name);

    // Transform wrappers; a null object reads as zero and ignores writes.
    static QuillHost::Vector3 getPosition(const QuillHost::SceneObject* object);
    static void setPosition(QuillHost::SceneObject* object, QuillHost::Vector3 world);
    static QuillHost::Vector3 getLocalPosition(const QuillHost::SceneObject* object);
    static void setLocalPosition(QuillHost::SceneObject* object, QuillHost::Vector3 local);
    static QuillHost::Vector3 getLocalScale(const QuillHost::SceneObject* object);
    static void setLocalScale(QuillHost::SceneObject* object, QuillHost::Vector3 scale);
    static void setLocalScale(QuillHost::SceneObject* object, float uniform);
    // Rotation about the view axis, in degrees and in radians.
    static float getRotation(const QuillHost::SceneObject* object);
    static void setRotation(QuillHost::SceneObject* object, float degrees);
    static float getRadian(const QuillHost::SceneObject* object);
    static void setRadian(QuillHost::SceneObject* object, float radians);
    static QuillHost::Vector3 getEulerAngles(const QuillHost::SceneObject* object);
    static void setLocalEulerAngles(QuillHost::SceneObject* object, QuillHost::Vector3 degrees);

    // Node space (the object's own) to world and back.
    static QuillHost::Vector3 nodeToWorld(const QuillHost::SceneObject* node, QuillHost::Vector3 local);
    static QuillHost::Vector3 worldToNode(const QuillHost::SceneObject* node, QuillHost::Vector3 world);

    static QuillHost::Quaternion toQuaternion(QuillHost::Vector3 eulerDegrees);
    static QuillHost::Vector3 toEuler(const QuillHost::Quaternion& rotation);
};

} // namespace QuillFrameWork
