#pragma once
// Makes, advances and kills tweens. Advanced once per frame by the host, so
// the same inputs give the same frames every run.
//
// Time: a tween advances by the frame's game time (which already carries the
// clock's time scale) times this manager's timeScale; a tween set to ignore
// the time scale advances by real time and ignores both scales.
//
// Targets: tweens of scene objects and their components target the scene
// object; when it is destroyed its tweens end without callbacks.
#include "host/Color.h"
#include "host/Tween.h"
#include "host/Vector.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class SceneObject;
class FadeGroup;
class Image;
class Text;
struct TweenCore;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- scene objects ---------------------------------------------------------
    Tween move(SceneObject& object, Vector3 worldPosition, float duration);
    Tween localMove(SceneObject& object, Vector3 localPosition, float duration);
    Tween anchorMove(SceneObject& object, Vector2 anchoredPosition, float duration);
    Tween scale(SceneObject& object, Vector3 localScale, float duration);
    Tween rotate(SceneObject& object, Vector3 localEulerAngles, float duration);
    Tween fade(FadeGroup& group, float alpha, float duration);
    Tween fade(Text& text, float alpha, float duration);
    Tween fade(Image& image, float alpha, float duration);
    Tween color(Text& text, Color color, float duration);
    Tween color(Image& image, Color color, float duration);

    // --- values ----------------------------------------------------------------
    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // From a to b, reporting every value.
    Tween value(float from, float to, float duration, std::function<void(float)> onValue);

    Sequence sequence();

    // --- killing ---------------------------------------------------------------
    // Each returns how many tweens it ended.
    int kill(std::string_view id, bool complete = false);
    int killTarget(const void* target, bool complete = false);
    int kill(const void* target, std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    // Ends tweens of a destroyed object without running their callbacks.
    void forgetTarget(const void* target);

    std::vector<Tween> tweensOf(const void* target) const;
    bool isTweening(const void* target) const;
    int activeCount() const;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

    // Called by the host once per frame.
    void update(float deltaTime, float unscaledDeltaTime);

private:
    friend class Sequence;
    Tween add(std::shared_ptr<TweenCore> core);
    void detach(const std::shared_ptr<TweenCore>& core);
    void compact();

    // A tween moved into a sequence while the list is walked is marked dead,
    // not erased, as Event does with its subscribers: walks skip dead
    // entries and compact() drops them once no walk runs.
    struct Entry {
        std::shared_ptr<TweenCore> core;
        bool dead = false;
    };
    static bool live(const Entry& entry);
    // A copy of the live top-level tweens, for walks that may run callbacks.
    std::vector<std::shared_ptr<TweenCore>> liveTopLevel() const;

    std::vector<Entry> active_;
    float timeScale_ = 1.f;
    int depth_ = 0;
};

} // namespace QuillHost
