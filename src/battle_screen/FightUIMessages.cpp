// FightUI: what the battle tells the player: the black mask with its typed
// text and title, dialogue bubbles, the warning banner, the card tooltip and
// the ending videos. Each either moves the flow on by itself or waits for
// the player. Without a window everything happens at once.
#include "battle_screen/FightUI.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle/MainCardProto.h"
#include "battle_screen/TextTyper.h"
#include "data/CardData.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "data/TalkingData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "host/RectTransform.h"
#include "host/TweenManager.h"
#include "host/SceneParts.h"
#include "host/Animator.h"
#include "host/Button.h"
#include "host/Graphic.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/SoundSource.h"
#include "host/Text.h"
#include "host/VideoPlayer.h"
#include "presentation/AudioManager.h"
#include "presentation/GameSettings.h"

#include <algorithm>

using namespace QuillFrameWork;
using QuillHost::SceneObject;
using QuillHost::setActive;
using QuillHost::setText;

namespace {
// Puts the battle's messages on screen and steps the main flow with PushMainOrder. Typing and
// fades run as host routines; their handles sit in blackMaskRoutine_ and talkingTextCor, so that a
// new text can stop the one before it. BlackMaskText arms blackMaskWaiting_ at its end and
// BlackMaskBtnClick uses it up, while InitTalking fills talkings and TalkingNew walks through it
// until EndTalking. The warning banner lets the flow go on at once and stays until a dialogue
// opens or its card is gone. The tooltip follows messages and is moved clear of the screen edges
// and the menu button.
constexpr float kMaskHoldSeconds = 1.f;
constexpr int kEndingA = 4013;
constexpr int kEndingB = 4014;
// Added to a speaker's head id to name its animator: head 1 loads "C701".
constexpr int kPortraitOffset = 700;
constexpr const char* kWarningTweenId = "WarningTuck";

// Zero or a negative id means no text, which lets a mask come without a title.
std::string textOrEmpty(int id) { return id > 0 ? TextLib::Instance().GetString(id) : std::string(); }
} // namespace

bool FightUI::typesByWord() const { return GameSettings::language() == LanguageType::EN; }

// --- the black mask ----------------------------------------------------------------

bool FightUI::isBlackMaskShown() const { return blackMask && blackMask->activeSelf(); }

void FightUI::setBlackMaskAlpha(float picture, float text) {
    if (blackMaskPic) blackMaskPic->setAlpha(picture);
    if (blackMaskText) blackMaskText->setAlpha(text);
    if (blackMaskTitle) blackMaskTitle->setAlpha(text);
}

void FightUI::BlackMaskText(int textStrId, int titleStrId) {
    // A mask still typing must stop here, or it would write over the new text and set
    // blackMaskWaiting_ too early.
    if (blackMaskRoutine_) host().routines().stop(blackMaskRoutine_);
    blackMaskRoutine_ = 0;
    blackMaskWaiting_ = false;
    // With no scene object nothing can be typed, so the mask counts as read out and the next click
    // may push the flow.
    if (!gameObject()) {
        blackMaskWaiting_ = true;
        return;
    }
    blackMaskRoutine_ = host().routines().start(gameObject(), blackMaskTextRoutine(textStrId, titleStrId));
}

QuillHost::Routine FightUI::blackMaskTextRoutine(int textStrId, int titleStrId) {
    setActive(blackMask, true);
    setBlackMaskAlpha(1.f, 1.f);
    setText(blackMaskText, "");
    setText(blackMaskTitle, "");
    std::string fullText = textOrEmpty(textStrId);
    std::string fullTitle = textOrEmpty(titleStrId);
    auto tick = [this] { playSound(EnumSoundType::B_keyboard_click); };
    if (!fullText.empty()) co_await TextTyper::type(blackMaskText, fullText, BlackMaskTextStep, typesByWord(), tick);
    // Set in full after the typing, which also covers the empty text that skipped it; the hold
    // below comes in both cases.
    setText(blackMaskText, fullText);
    co_await QuillHost::waitSeconds(kMaskHoldSeconds);
    if (!fullTitle.empty()) co_await TextTyper::type(blackMaskTitle, fullTitle, BlackMaskTitleStep, typesByWord(), tick);
    setText(blackMaskTitle, fullTitle);
    // Set after the title is complete: until then BlackMaskBtnClick returns at once, so a click
    // does not cut the text short.
    blackMaskWaiting_ = true;
    if (blackMaskButton && !blackMaskButton->onClick.contains(this, &FightUI::BlackMaskBtnClick))
        blackMaskButton->onClick.add(this, &FightUI::BlackMaskBtnClick);
}

void FightUI::BlackMaskBtnClick() {
    if (!blackMaskWaiting_) return;
    // Cleared before PushMainOrder, since the order it starts may open another mask and set the
    // flag again; clearing it later would lose that. It also makes a second click do nothing.
    blackMaskWaiting_ = false;
    if (blackMaskButton) blackMaskButton->onClick.remove(this, &FightUI::BlackMaskBtnClick);
    PushMainOrder();
}

void FightUI::BlackMaskIn(int frame) {
    blackMaskWaiting_ = false;
    if (blackMaskButton) blackMaskButton->onClick.remove(this, &FightUI::BlackMaskBtnClick);
    if (gameObject()) {
        if (blackMaskRoutine_) host().routines().stop(blackMaskRoutine_);
        blackMaskRoutine_ = host().routines().start(gameObject(), blackMaskInRoutine(frame));
    }
    // Pushed right after the fade starts: the flow goes on while the table comes into view, unlike
    // BlackMaskOut, which waits for full black.
    PushMainOrder();
}

QuillHost::Routine FightUI::blackMaskInRoutine(int frame) {
    setActive(blackMask, true);
    for (int i = 0; i < frame; ++i) {
        // With 4 frames the alpha runs 1, 0.75, 0.5, 0.25 and then the mask is switched off; with
        // 0 frames the loop is skipped, so nothing is divided by zero.
        float alpha = static_cast<float>(frame - i) / static_cast<float>(frame);
        setBlackMaskAlpha(alpha, alpha);
        co_await QuillHost::waitFixedStep();
    }
    setActive(blackMask, false);
    if (blackMaskText) blackMaskText->setAlpha(1.f);
    if (blackMaskTitle) blackMaskTitle->setAlpha(1.f);
}

void FightUI::BlackMaskOut(int frame) {
    blackMaskWaiting_ = false;
    if (!gameObject()) {
        PushMainOrder();
        return;
    }
    if (blackMaskRoutine_) host().routines().stop(blackMaskRoutine_);
    blackMaskRoutine_ = host().routines().start(gameObject(), blackMaskOutRoutine(frame));
}

QuillHost::Routine FightUI::blackMaskOutRoutine(int frame) {
    setText(blackMaskText, "");
    setText(blackMaskTitle, "");
    setActive(blackMask, true);
    setBlackMaskAlpha(0.f, 1.f);
    for (int i = 0; i < frame; ++i) {
        if (blackMaskPic) blackMaskPic->setAlpha(static_cast<float>(i) / static_cast<float>(frame));
        co_await QuillHost::waitFixedStep();
    }
    if (blackMaskPic) blackMaskPic->setAlpha(1.f);
    // Pushed when the picture is opaque, so the next order starts behind the black.
    PushMainOrder();
}

// --- dialogue ----------------------------------------------------------------------------

void FightUI::NPCTalkingEvent(MainCardProto* mainCardProto) {
    CardObject* card = mainCardProto ? mainCardProto->cardObject : nullptr;
    int talk = card && card->cardData ? card->cardData->talkingEventID : 0;
    // Set before InitTalking, because with no matching line that call runs straight into
    // EndTalking, which clears it again.
    talkingCardProto_now = mainCardProto;
    InitTalking(talk, false);
}

void FightUI::InitTalking(int talkingEventID, bool isMain) {
    // The check keeps one registration: with two, one click would finish the line and then skip to
    // the next.
    if (talkingGoOnBtn && !talkingGoOnBtn->onClick.contains(this, &FightUI::TalkingBtnClick))
        talkingGoOnBtn->onClick.add(this, &FightUI::TalkingBtnClick);
    WarningTextHide();
    isInTalking = true;
    setIsRotatePanelObj("Talking", false);
    isMainTalkingOrCardTalking = isMain;
    talkings.clear();
    // The map keeps pointers into MainData's records, so those must outlive the dialogue. When two
    // lines share an orderID the later one in the walk replaces the earlier.
    for (const auto& [id, line] : MainData::Instance().talkingProtoDatas)
        if (line.talkingEventID == talkingEventID) talkings[line.orderID] = &line;
    talking_order_now = 0;
    if (talkingGoOnBtn) talkingGoOnBtn->owner().setActive(true);
    TalkingNew();
}

void FightUI::TalkingNew() {
    ++talking_order_now;
    auto it = talkings.find(talking_order_now);
    if (it == talkings.end() || !it->second) {
        EndTalking();
        return;
    }
    ShowTalking(*it->second);
}

void FightUI::ShowTalking(const TalkingData& line) {
    QuillHost::Text* target = nullptr;
    if (line.isMySide != 0) {
        setActive(emTalking, false);
        setActive(meTalking, true);
        target = meTalkingText;
    } else {
        setActive(emTalking, true);
        setActive(meTalking, false);
        target = emTalkingText;
        if (line.headID != 0) {
            setActive(emTalking_card_back, true);
            if (emTalking_card_pic)
                if (auto controller = DataUtils::Instance().getAnimator("C" + std::to_string(line.headID + kPortraitOffset)))
                    emTalking_card_pic->setController(controller);
            setText(emTalkingName, speakerName(line.headID));
        } else {
            setActive(emTalking_card_back, false);
        }
        playVoice(line.headID);
    }
    startTalkingTyping(target, line.textFor(GameSettings::language()));
}

std::string FightUI::speakerName(int headID) const {
    switch (headID) {
    case 1: return TextLib::Instance().GetString(1007010);
    case 2: return TextLib::Instance().GetString(1007020);
    case 3: return TextLib::Instance().GetString(1007030);
    case 12: return TextLib::Instance().GetString(1010050);
    default: return "";
    }
}

void FightUI::playVoice(int headID) {
    EnumSoundType voice = EnumSoundType::None;
    switch (headID) {
    case 1: voice = EnumSoundType::B_mind_logic; break;
    case 2: voice = EnumSoundType::B_mind_secret; break;
    case 3: voice = EnumSoundType::B_mind_action; break;
    default: return;
    }
    // Once per line: on the speaker's bubble, which a new line's voice replaces.
    if (emTalking)
        AudioManager::Instance().PlaySound(emTalking, voice);
    else
        playSound(voice);
}

void FightUI::startTalkingTyping(QuillHost::Text* target, const std::string& line) {
    stopTalkingTyping();
    // Kept so that TalkingBtnClick can show the whole line when the player does not wait for the
    // typing.
    tgTalkingText = target;
    nowNeedTalkingText = line;
    if (!target || !gameObject()) {
        setText(target, line);
        return;
    }
    auto tick = [this] { playSound(EnumSoundType::B_keyboard_click); };
    talkingTextCor = host().routines().start(gameObject(), TextTyper::type(target, line, TalkingStep, typesByWord(), tick));
}

void FightUI::stopTalkingTyping() {
    if (talkingTextCor && gameObject()) host().routines().stop(talkingTextCor);
    talkingTextCor = 0;
}

bool FightUI::isTalkingLineShown() const {
    if (!isInTalking) return false;
    // The handle stays non-zero after typing has ended by itself, so the host must be asked
    // whether it still runs.
    if (talkingTextCor && gameObject() && host().routines().isRunning(talkingTextCor)) return false;
    return true;
}

void FightUI::TalkingBtnClick() {
    if (!isInTalking) return;
    if (isTalkingLineShown()) {
        TalkingNew();
        return;
    }
    // The first click on an unfinished line completes it, and the next moves on. Typing stops
    // before the text is set, or it would overwrite the full line.
    stopTalkingTyping();
    setText(tgTalkingText, nowNeedTalkingText);
}

void FightUI::EndTalking() {
    // Dialogue state is taken down before PushMainOrder, because the order may open a new dialogue
    // that this clean-up would otherwise close.
    isInTalking = false;
    stopTalkingTyping();
    setIsRotatePanelObj("Talking", true);
    if (talkingGoOnBtn) {
        talkingGoOnBtn->onClick.remove(this, &FightUI::TalkingBtnClick);
        talkingGoOnBtn->owner().setActive(false);
    }
    setActive(emTalking, false);
    setActive(meTalking, false);
    talkingCardProto_now = nullptr;
    // Card dialogues leave the main flow alone; onTalkEndEvent fires for both kinds, after the
    // push.
    if (isMainTalkingOrCardTalking) PushMainOrder();
    onTalkEndEvent.invoke();
}

// --- the warning banner ------------------------------------------------------------------

bool FightUI::isWarningShown() const { return warningTargetCardID != 0 || (warningText && warningText->activeSelf()); }

void FightUI::setWarningTexts(const std::string& first, const std::string& second) {
    if (!warningTextTr) return;
    // Labels Text1, Text3 and Text5 take the first string, the even ones the second; a label that
    // is not found is skipped.
    for (int i = 1; i <= 6; ++i)
        if (auto* label = warningTextTr->find("Text" + std::to_string(i)))
            setText(label->getComponent<QuillHost::Text>(), i % 2 == 1 ? first : second);
}

void FightUI::WarningTextShow(int textStrId1, int textStrId2, int targetCardID) {
    std::string first = textOrEmpty(textStrId1);
    std::string second = textStrId2 > 0 ? TextLib::Instance().GetString(textStrId2) : first;
    setActive(warningText, true);
    tuckWarningAway();
    if (warningText) warningSound_ = AudioManager::Instance().PlaySound(warningText, EnumSoundType::B_whisper, true);
    setWarningTexts(first, second);
    warningTargetCardID = targetCardID;
    PushMainOrder();
}

// The banner is read once as it comes, then slides up off the table so the
// boss's name, clock and the menu stay in sight for the fight.
void FightUI::tuckWarningAway() {
    QuillHost::RectTransform* rect = warningText ? warningText->rectTransform() : nullptr;
    if (!rect) return;
    host().tweens().kill(warningText, kWarningTweenId);
    // The home position is read once, before any slide. Reading it at a later showing could catch
    // the banner part way up, and it would climb further each time.
    if (!warningHomeKnown_) {
        warningHome_ = rect->anchoredPosition();
        warningHomeKnown_ = true;
    }
    rect->setAnchoredPosition(warningHome_);
    QuillHost::Vector2 away{warningHome_.x, warningHome_.y + WarningTuckRise};
    host().tweens()
        .anchorMove(*warningText, away, WarningTuckSeconds)
        .setDelay(WarningReadSeconds)
        .setId(kWarningTweenId);
}

void FightUI::WarningTextHide() {
    if (warningText) host().tweens().kill(warningText, kWarningTweenId);
    // Zero matters even without a banner object, since isWarningShown goes by this id too.
    warningTargetCardID = 0;
    setActive(warningText, false);
    if (warningSound_) warningSound_->stop();
    warningSound_ = nullptr;
}

void FightUI::TableSlotsOnRemoveCardObject(CardObject* leaving) {
    if (leaving && isStart && battleResult == BattleResult::None) nightSummary_.noteLeaving(*leaving);
    // A card that leaves under the pointer gets no pointer-leave: its tip goes with it.
    if (leaving && leaving == tipCard_) {
        tipCard_ = nullptr;
        setActive(cardInfoTr, false);
    }
    if (!isWarningShown() || !tableSlots) return;
    // The banner stays while any card with the target id is on the table, so a second copy of that
    // card keeps it up.
    for (const auto& [slot, card] : tableSlots->cardObjects)
        if (card && card->cardData && card->cardData->id == warningTargetCardID) return;
    WarningTextHide();
}

// --- the tooltip ------------------------------------------------------------------------

namespace {

struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds boundsOf(const QuillHost::RectTransform& rect) {
    Bounds b;
    for (const QuillHost::Vector3& c : rect.worldCorners()) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

// How far a span must move to lie inside [lo + margin, hi - margin]
// (centred when it is wider than that).
float shiftInto(float a, float b, float lo, float hi, float margin) {
    // With lo 0, hi 1000 and margin 10: a span from -30 to 170 moves by 40, one from 850 to 1050
    // by -60, and one from 0 to 1200 is too wide and moves by -100 to be centred.
    if (b - a > hi - lo - 2.f * margin) return (lo + hi) * 0.5f - (a + b) * 0.5f;
    if (a < lo + margin) return lo + margin - a;
    if (b > hi - margin) return hi - margin - b;
    return 0.f;
}

} // namespace

void FightUI::keepTipOnScreen() {
    QuillHost::RectTransform* rect = cardInfoTr ? cardInfoTr->rectTransform() : nullptr;
    if (!rect) return;
    // The canvas: the top-most rectangle above the panel.
    SceneObject* canvas = cardInfoTr;
    while (canvas->parent() && canvas->parent()->rectTransform()) canvas = canvas->parent();
    if (canvas == cardInfoTr) return;
    const Bounds screen = boundsOf(*canvas->rectTransform());
    Bounds panel = boundsOf(*rect);
    const float dx = shiftInto(panel.x0, panel.x1, screen.x0, screen.x1, kTipMargin);
    float dy = shiftInto(panel.y0, panel.y1, screen.y0, screen.y1, kTipMargin);
    // The box is moved along first, so the test against the menu button uses the place the tip has
    // after the screen shift.
    panel = {panel.x0 + dx, panel.y0 + dy, panel.x1 + dx, panel.y1 + dy};
    // The pause button must stay in reach: a tip over it steps past it,
    // towards the middle of the table.
    if (QuillHost::RectTransform* menu = menuBtn ? menuBtn->owner().rectTransform() : nullptr;
        menu && menuBtn->owner().activeInHierarchy()) {
        const Bounds button = boundsOf(*menu);
        const bool overlaps = panel.x0 < button.x1 && button.x0 < panel.x1 && panel.y0 < button.y1 && button.y0 < panel.y1;
        if (overlaps) {
            const bool buttonAbove = (button.y0 + button.y1) > (screen.y0 + screen.y1);
            // With the button from 900 to 960 in the upper half, a gap of 10 and a tip top at 990,
            // dy changes by -100 and the top lands at 890.
            dy += buttonAbove ? button.y0 - kTipGap - panel.y1 : button.y1 + kTipGap - panel.y0;
        }
    }
    if (dx != 0.f || dy != 0.f) cardInfoTr->setPosition(cardInfoTr->position() + QuillHost::Vector3{dx, dy, 0.f});
}

void FightUI::RefleshTips(Message& message) {
    bool isShow = message["isShow"].toBool();
    std::string text = message["text"].toText();
    bool shown = isShow && !text.empty();
    // Remembered so that TableSlotsOnRemoveCardObject can close the tip when this card leaves; an
    // empty text counts as hidden.
    tipCard_ = shown ? message.Sender.toObject<CardObject>() : nullptr;
    setActive(cardInfoTr, shown);
    if (cardInfoTr)
        if (SceneObject* label = cardInfoTr->find("Text")) setText(label->getComponent<QuillHost::Text>(), text);
    if (shown) keepTipOnScreen();
}

// --- the ending videos -------------------------------------------------------------------

void FightUI::PlayEndGameVedio(int value) {
    AudioManager::Instance().Stop();
    Debuger::Log("开始播结局动画");
    QuillHost::VideoPlayer* player = value == kEndingB ? endGameVideo4014 : value == kEndingA ? endGameVideo4013 : nullptr;
    if (!player) {
        if (value == kEndingA || value == kEndingB) Debuger::LogError("no video player for the ending " + std::to_string(value));
        // No player starts, so OnMovieFinished will not come; pushing here keeps the flow from
        // stopping.
        PushMainOrder();
        return;
    }
    player->owner().setActive(true);
    player->setEnabled(true);
    player->play();
}

void FightUI::OnMovieFinished(QuillHost::VideoPlayer* player) {
    Debuger::Log("视频播放完毕");
    if (player) {
        player->stop();
        player->owner().setActive(false);
    }
    PushMainOrder();
}

void FightUI::stopVideos() {
    // Stops both without PushMainOrder, so ending the videos this way does not move the flow.
    for (QuillHost::VideoPlayer* player : {endGameVideo4013, endGameVideo4014})
        if (player) player->stop();
}
