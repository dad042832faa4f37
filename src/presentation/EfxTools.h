#pragma once
// Places the short-lived effects of a fight: block, hurt and death texts in
// the player's language, blood on the floor and faces, the chain lightning.
// Texts go away 3 s after they appear; blood stays.
#include "core/GameVocabulary.h"
#include "core/Singleton.h"

namespace QuillHost {
class SceneObject;
}

namespace QuillFrameWork {

class EfxTools : public Singleton<EfxTools> {
public:
    static constexpr float TextLifeSeconds = 3.f;
    static constexpr float FlashLifeSeconds = 0.8f;
    // How far from the target's centre a hurt text sits, towards the hit.
    static constexpr float HurtTextOffset = 0.2f;
    // Blood sits just in front of what it lands on.
    static constexpr float BloodDepth = 0.18f;

    // Each returns the effect object it made, or none when its template is
    // missing.
    QuillHost::SceneObject* ShowBlockEFX(QuillHost::SceneObject* target);
    QuillHost::SceneObject* ShowBlockBackHurtEFX(QuillHost::SceneObject* target);
    void ShowDodgeEFX(QuillHost::SceneObject* target);
    QuillHost::SceneObject* ShowBreakBlockEFX(QuillHost::SceneObject* target);
    QuillHost::SceneObject* ShowHurtTextEFX(QuillHost::SceneObject* target, QuillHost::SceneObject* damageSource,
                                            bool isDead, bool isEnemy);
    QuillHost::SceneObject* ShowFloorBlood(QuillHost::SceneObject* target, QuillHost::SceneObject* land, bool isBig,
                                           float scale);
    QuillHost::SceneObject* ShowFaceBlood(QuillHost::SceneObject* parent, bool isBig, float scale);
    void ShowWpBloodSpot(QuillHost::SceneObject* target);
    void CleanWpBloodSpot(QuillHost::SceneObject* target);
    QuillHost::SceneObject* ShowFlashEFX(QuillHost::SceneObject* start, QuillHost::SceneObject* end,
                                         QuillHost::SceneObject* parent);

    LanguageType nowLang = LanguageType::CH;

protected:
    void Init() override;

private:
    friend class Singleton<EfxTools>;
    EfxTools() = default;

    bool english() const { return nowLang == LanguageType::EN; }
    // The text under the target at its centre, gone after a while.
    QuillHost::SceneObject* showText(QuillHost::SceneObject* target, EfxType type);
    static void setBloodSpot(QuillHost::SceneObject* target, bool shown);
};

} // namespace QuillFrameWork
