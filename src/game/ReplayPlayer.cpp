/*
 * Replays a recorded battle in the running game and reports whether it ends as recorded. Each
 * update() does at most one thing: it waits for the start screen and enters the level, then clicks
 * away dialogue, answers a card choice or makes the next drag once the table rests. next_ points
 * at the first move not yet taken. Every outcome passes through finish(), which stops the player
 * and keeps the end and a problem text, empty when the replay held.
 */
#include "game/ReplayPlayer.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/BattleRecorder.h"
#include "battle_screen/FightUI.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "core/EnumTable.h"
#include "data/DataBaseManager.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "game/GameScenes.h"
#include "game/GameStart.h"
#include "host/Host.h"
#include "host/PointerEventData.h"
#include "host/SceneObject.h"
#include "ui/UIManager.h"

using QuillFrameWork::EnumObjectState;
using QuillFrameWork::PopupUI_ChoiceCard;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::SlotName;
using QuillFrameWork::UIManager;

namespace {

// The card choice once it takes an answer, else none.
PopupUI_ChoiceCard* readyChoice() {
    // Asked first so that Instance() is not called when there is no window manager.
    if (!UIManager::HasInstance()) return nullptr;
    QuillHost::SceneObject* object = UIManager::Instance().getUIObject(EnumUIType::PopupUI_ChoiceCard);
    auto* window = object ? object->getComponent<PopupUI_ChoiceCard>() : nullptr;
    if (!window || !window->UIReady || window->State() != EnumObjectState::Ready || window->hasChosen()) return nullptr;
    return window;
}

std::string moveText(const ReplayMove& move, size_t index) {
    // Indexes start at 0 and the text counts from 1, so index 2 reads "move 3".
    std::string text = "move " + std::to_string(index + 1);
    if (move.kind == ReplayMove::Kind::Choose) return text + " (choose " + std::to_string(move.button) + ")";
    return text + " (drag " + std::string(QuillFrameWork::enumName(move.from)) + " onto " +
           std::string(QuillFrameWork::enumName(move.onto)) + ")";
}

} // namespace

ReplayPlayer::ReplayPlayer(BattleReplay replay) : replay_(std::move(replay)) {
    // Ending here makes every later update() return without touching the game.
    if (replay_.resumed)
        finish(std::nullopt, "the battle was resumed from a snapshot; its start is not in the replay");
}

void ReplayPlayer::update(QuillHost::Host& host) {
    if (stage_ == Stage::Entering) {
        enter(host);
        return;
    }
    if (stage_ != Stage::Playing) return;
    // Counts all playing frames since the last move was taken, including those spent on dialogue,
    // so a battle that stalls cannot keep the player waiting for ever.
    if (++idleFrames_ > kPatienceFrames) {
        FightUI* fight = FightUI::Instance;
        finish(fight && fight->tableSlots ? std::optional(ReplayEnd::of(*fight->tableSlots, fight->battleResult))
                                          : std::nullopt,
               next_ < replay_.moves.size() ? "the game never took " + moveText(replay_.moves[next_], next_)
                                            : "the table never came to rest after the last move");
        return;
    }
    if (FightUI* fight = FightUI::Instance; fight && fight->tableSlots) play(*fight);
}

void ReplayPlayer::enter(QuillHost::Host& host) {
    QuillHost::SceneObject* controller = host.find(GameScenes::ControllerName);
    GameStart* flow = controller ? controller->getComponent<GameStart>() : nullptr;
    // Other states are waited out; the level is entered only from the start screen.
    if (!flow || flow->baseState() != GameStartStatus::Education) return;
    // A snapshot of the level would resume it instead of playing it from its start.
    if (auto* progress = QuillFrameWork::DataBaseManager::Instance().processDataHandler())
        progress->clearProgressData(replay_.level);
    // Skips PrepareBattle and so goes directly to the battle state.
    flow->tryEnterBattle(replay_.level, true);
    stage_ = Stage::Playing;
}

void ReplayPlayer::play(FightUI& fight) {
    const size_t count = replay_.moves.size();
    // Checked before any input, since a decided battle takes no more moves. The recorder's own end
    // is preferred once it has finished; otherwise the end is read from the table.
    if (fight.battleResult != BattleResult::None) {
        std::optional<ReplayEnd> end;
        if (BattleRecorder* recorder = fight.recorder(); recorder && recorder->finished()) end = recorder->replay().end;
        else end = ReplayEnd::of(*fight.tableSlots, fight.battleResult);
        if (next_ < count) {
            finish(end, "the battle ended before " + moveText(replay_.moves[next_], next_));
            return;
        }
        finish(end, "");
        return;
    }
    if (fight.isTalkingLineShown()) {
        fight.TalkingBtnClick();
        return;
    }
    if (fight.isBlackMaskWaitingClick()) {
        fight.BlackMaskBtnClick();
        return;
    }
    if (readyChoice()) {
        // The open choice must match the next move. A drag there, or no move at all, means the
        // game has departed from the recording.
        if (next_ >= count || replay_.moves[next_].kind != ReplayMove::Kind::Choose) {
            finish(ReplayEnd::of(*fight.tableSlots, fight.battleResult),
                   next_ >= count ? "a card choice opened after the last move"
                                  : "a card choice opened where the replay has " + moveText(replay_.moves[next_], next_));
            return;
        }
        // An answer the window did not accept leaves next_ and idleFrames_ alone, so the same move
        // is tried again next frame until patience runs out.
        if (answerChoice(replay_.moves[next_])) {
            ++next_;
            idleFrames_ = 0;
        }
        quietFrames_ = 0;
        return;
    }
    if (!fight.isTableQuiet() || !fight.isInDealState() || fight.isInTalking) {
        quietFrames_ = 0;
        return;
    }
    // One frame of rest more, as the runner's settle waits for a frame in
    // which nothing changed.
    if (++quietFrames_ < 2) return;
    if (next_ >= count) {
        finish(ReplayEnd::of(*fight.tableSlots, fight.battleResult), "");
        return;
    }
    const ReplayMove& move = replay_.moves[next_];
    // Returning keeps next_ in place; if the choice never opens, the patience limit ends the
    // replay.
    if (move.kind != ReplayMove::Kind::Drag) return;  // the choice may still be opening
    if (!makeDrag(fight, move)) {
        finish(ReplayEnd::of(*fight.tableSlots, fight.battleResult),
               "the game does not allow " + moveText(move, next_) + " on this table");
        return;
    }
    ++next_;
    quietFrames_ = 0;
    idleFrames_ = 0;
}

bool ReplayPlayer::makeDrag(FightUI& fight, const ReplayMove& move) {
    TableSlots& table = *fight.tableSlots;
    CardObject* source = table.getCardObject(move.from);
    CardObject* target = table.getCardObject(move.onto);
    // Two different cards are needed, and the source must be free to move, before any pointer
    // event is sent.
    if (!source || !target || source == target || !source->checkCanDrag()) return false;
    // The drag's own entry points, as a pointer would call them: pick up,
    // come over the target, let go there.
    QuillHost::PointerEventData pointer;
    source->CardProtoOnBeginDrag(pointer);
    // The pick-up can still be refused; without a drag there is nothing to let go.
    if (source->state() != CardObjectStatus::Drag) return false;
    target->CardProtoOnPointerEnter(pointer);
    // Asked while the card still hovers, because letting go may carry out the action and change
    // the table. The drag is ended even when the answer is no, so the card is not left in the
    // hand.
    bool allowed = source->checkCanEnterAction(target);
    source->CardProtoOnEndDrag(pointer);
    if (!target->isOver) target->CardProtoOnPointerLeave(pointer);
    return allowed;
}

bool ReplayPlayer::answerChoice(const ReplayMove& move) {
    PopupUI_ChoiceCard* window = readyChoice();
    if (!window) return false;
    // Buttons count from 1 and cards from 0: button 2 takes card 1. The id for taking none has its
    // own call.
    if (move.button == PopupUI_ChoiceCard::TakeNoneId) window->AbandonNewCard();
    else window->GetNewCard(move.button - 1);
    return window->hasChosen();
}

void ReplayPlayer::finish(std::optional<ReplayEnd> end, std::string problem) {
    stage_ = Stage::Ended;
    end_ = std::move(end);
    problem_ = std::move(problem);
    // A recording without an end (the game stopped mid-battle) has nothing to compare with.
    if (problem_.empty() && end_ && replay_.end) problem_ = end_->differenceFrom(*replay_.end);
}
