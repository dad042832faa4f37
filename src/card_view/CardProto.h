#pragma once
// One card face: the parts a card writes into (name, numbers, life icons,
// clock, frame pictures), the preview markers, the hit and heal popups, and
// the face's own effects (grey, flashing defence, fading).
//
// A component on the root of the face template ("Prefabs/UI/Parts/CardProto",
// "Prefabs/UI/Parts/CardProto_Boss"). Each part is the object of the same
// name somewhere below the face (found depth first); list parts are the
// children, in order, of the object of that name. See resources/README.md.
// A part the template lacks stays null (lists stay empty) and is skipped.
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "host/Color.h"
#include "host/Component.h"
#include "host/Tween.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace QuillHost {
class Animator;
class FadeGroup;
class Image;
class SceneObject;
class Text;
} // namespace QuillHost

class CardReverseSideObject;
class MainCardProto;

class CardProto : public QuillHost::Component {
public:
    using Callback = std::function<void()>;

    // Colours of names and markers.
    static constexpr QuillHost::Color nameColor_Normal = QuillHost::Color::fromBytes(37, 37, 37);
    static constexpr QuillHost::Color nameColor_Weapon = QuillHost::Color::fromBytes(0, 0, 227);
    static constexpr QuillHost::Color nameColor_Sheild = QuillHost::Color::fromBytes(128, 100, 0);
    static constexpr QuillHost::Color nameColor_Heal = QuillHost::Color::fromBytes(1, 140, 1);
    static constexpr QuillHost::Color nameColor_Danger = QuillHost::Color::fromBytes(200, 0, 0);
    static constexpr QuillHost::Color nameColor_Spc = QuillHost::Color::fromBytes(3, 50, 55);
    static constexpr QuillHost::Color nameColor_Green = QuillHost::Color::fromBytes(0, 200, 0);
    static constexpr QuillHost::Color nameColor_Red1 = QuillHost::Color::fromBytes(255, 68, 68);
    static constexpr QuillHost::Color nameColor_Red2 = QuillHost::Color::fromBytes(200, 0, 0);
    // On the boss's black card: the art direction's off-white.
    static constexpr QuillHost::Color nameColor_OnDark = QuillHost::Color::fromBytes(0xEF, 0xE6, 0xD2);
    static constexpr QuillHost::Color grayColor{0.5f, 0.5f, 0.5f, 1.f};
    // The colour a card's name is written in, by its kind.
    static QuillHost::Color nameColorOf(QuillFrameWork::CardType type);

    // Animation steps, counted in frames of a 30 fps time line.
    static constexpr int one_step_frame = 6;
    static constexpr int two_step_frame = 9;
    static constexpr int three_step_frame = 12;
    static constexpr float one_step_time = one_step_frame / 30.f;     // 0.2 s
    static constexpr float two_step_time = two_step_frame / 30.f;     // 0.3 s
    static constexpr float three_step_time = three_step_frame / 30.f; // 0.4 s
    // How long the heal popup stays before its callback runs.
    static constexpr float cure_show_time = three_step_time * 1.4f;   // 0.56 s
    // Defence flashes: on and off this long, this many times.
    static constexpr float text_flash_half_time = 0.1f;
    static constexpr int def_flash_count = 5;

    // --- parts --------------------------------------------------------------
    QuillHost::SceneObject* self = nullptr;
    QuillHost::Image* lightStatePic = nullptr;
    QuillHost::Image* backPic = nullptr;
    QuillHost::Text* cardName = nullptr;
    QuillHost::Text* cardNum = nullptr;
    QuillHost::Text* cardContent = nullptr;
    QuillHost::SceneObject* defGo = nullptr;
    QuillHost::Text* defNum = nullptr;
    QuillHost::Text* cardTypeName = nullptr;
    QuillHost::SceneObject* eftNamesPt = nullptr;
    QuillHost::Text* eftNameText = nullptr;
    QuillHost::SceneObject* clockObj = nullptr;
    QuillHost::Animator* clockAnimator = nullptr;
    QuillHost::Text* roundText = nullptr;
    QuillHost::SceneObject* roundPoint = nullptr;
    QuillHost::Image* pic = nullptr;
    QuillHost::Animator* animator = nullptr;
    QuillHost::SceneObject* lifeIconGroupObject = nullptr;
    std::vector<QuillHost::SceneObject*> lifeIconList;
    std::vector<QuillHost::SceneObject*> disLifeIconList;
    // One per card type, each named by the type's integer value ("0".."10").
    std::vector<QuillHost::SceneObject*> typeCorners;
    QuillHost::Animator* recommendEft_animator = nullptr;
    QuillHost::SceneObject* boss_interval_GO = nullptr;
    std::vector<QuillHost::SceneObject*> skillEffectViewObjList;
    std::vector<QuillHost::SceneObject*> bossLifeList;

    // Frame pictures: sprite names for backPic, one per frame kind (set in
    // the template; defaults "paper:card_back_0" .. "paper:card_back_5").
    std::string card_back = "paper:card_back_0";
    std::string card_back_for_mind = "paper:card_back_1";
    std::string card_back_for_emeny = "paper:card_back_2";
    std::string card_back_for_spc = "paper:card_back_3";
    std::string card_back_for_boss = "paper:card_back_4";
    std::string card_back_temporary = "paper:card_back_5";
    // The "action" label laid over the picture.
    QuillHost::SceneObject* text_action = nullptr;

    // Preview markers.
    QuillHost::SceneObject* healProshow = nullptr;
    QuillHost::Text* previewHealText = nullptr;
    QuillHost::SceneObject* deadProshow = nullptr;
    std::vector<QuillHost::SceneObject*> hurtProshowList;
    std::vector<QuillHost::Text*> previewHurtText;
    QuillHost::SceneObject* blockProshow = nullptr;
    QuillHost::Text* previewBlockText = nullptr;
    QuillHost::SceneObject* clock_change_proShow = nullptr;
    QuillHost::Text* previewClockChangeText = nullptr;
    QuillHost::SceneObject* def_change_proShow = nullptr;
    QuillHost::Text* previewDefChangeText = nullptr;

    // Hit popups (where hits land) and their texts, by index; the heal popup.
    std::vector<QuillHost::SceneObject*> hurtObjList;
    std::vector<QuillHost::Text*> hurtTextList;
    QuillHost::SceneObject* cureObj = nullptr;
    QuillHost::Text* cureText = nullptr;

    QuillHost::FadeGroup* canvasGroup = nullptr;
    CardReverseSideObject* reverseSideObject = nullptr;
    QuillHost::SceneObject* mainObject = nullptr;
    MainCardProto* mainCardProto = nullptr;
    // Taken from the boss face pool (goes back there).
    bool fromBossPool = false;

    // --- own state ----------------------------------------------------------
    // Free hit popups; the back is taken first.
    std::vector<QuillHost::SceneObject*> hurtGameStack;
    // Every image of the face with its colour when the face was made.
    std::vector<std::pair<QuillHost::Image*, QuillHost::Color>> initImgColors;

    // --- operations ---------------------------------------------------------
    // Back to a fresh look: not grey, full opacity, popups hidden and free.
    void resetDisplay();
    void setGray(bool value);
    bool isGray() const { return gray_; }
    // A free hit popup (the first one when none is free); null without any.
    QuillHost::SceneObject* getHurtObj();
    // Plays the hit at a popup. A popup with a text waits two_step_time and
    // then is freed and callBack runs; one without a text runs it at once.
    void showHurtAni(QuillHost::SceneObject* obj, Callback callBack);
    // Shows the heal popup with desc; after cure_show_time callBack runs and
    // the popup hides.
    void showCureAni(const std::string& desc, Callback callBack);
    // The block marker on or off, with its text.
    void setProHurtShow(bool value, const std::string& desc);
    // The point number on its tag: no number, no tag; a number with its
    // maximum ("7/10") gets a wider tag.
    void setPointText(const std::string& text, bool withMaximum);
    void ExtraDefActive();
    void DefReduce();
    void DefIncrease();
    // Flashes text count times between targetColor and normalColor, 0.1 s
    // each, then leaves it normal. Replaces a flash still running.
    void changeTextColor(QuillHost::Text* text, QuillHost::Color normalColor, QuillHost::Color targetColor,
                         int count);

    // The picture animator plays the animation set "Card/card_animator/" +
    // aniName. Empty or already set: nothing. A missing set is reported once
    // per face and the picture shows the sprite "silhouette:" + aniName.
    void playAni(const std::string& aniName);
    // The animation set given last.
    std::string picAniName;

    // Binds the parts and remembers the image colours; runs on awake, and on
    // first use for a face made in code.
    void bindParts();
    bool partsBound() const { return bound_; }
    // Hit and heal waits still running.
    int pendingAnimations() const { return pending_; }

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void freeHurtObj(QuillHost::SceneObject* obj);
    int hurtIndexOf(const QuillHost::SceneObject* obj) const;
    void runAfter(float seconds, Callback done);

    bool gray_ = false;
    bool bound_ = false;
    float pointTagWidth_ = 0.f; // the template's
    int pending_ = 0;
};
