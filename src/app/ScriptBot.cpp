/*
 * Lets a greedy bot play one night through the given devices and reports whether the result counts
 * as a success. The session drives the game through the frame callback, so the whole play happens
 * inside one call. The order is fixed: wait for the pad if it is used, get into the battle, play,
 * then judge the record.
 */
#include "app/ScriptBot.h"

#include "core/GameVocabulary.h"
#include "host/Host.h"
#include "tools/Bot.h"
#include "tools/GamePlayer.h"
#include "tools/GameSimSession.h"
#include "tools/StartScreenWalk.h"

namespace QuillApp {

using QuillTools::InputKind;

namespace {

// Frames the pad may take to arrive (SDL starts its pads a few frames in).
constexpr int kPadWaitFrames = 600;

} // namespace

ScriptBot::Outcome ScriptBot::play(QuillHost::Host& host, ScriptDevices& devices, const std::function<void()>& frame,
                                   const Ask& ask) {
    const std::string by = "the bot by " + ask.input;
    std::optional<InputKind> kind = QuillTools::inputKindNamed(ask.input);
    if (!kind) return {false, by + ": no such input"};
    QuillTools::GameSimSession session(host, devices, frame);
    session.setInputKind(*kind);
    session.setPreviewsWithoutPointer(*kind != InputKind::Drag);
    if (*kind == InputKind::Pad) {
        // Each pass runs a game frame, which gives the pad the chance to arrive; the wait ends
        // early once it is ready or has failed.
        for (int i = 0; i < kPadWaitFrames && !devices.pad().ready(host.input()) && !devices.pad().failed(); ++i)
            session.stepFrame();
        if (!devices.pad().ready(host.input())) return {false, by + ": the game has no pad"};
    }
    // When the battle window is already up, the start screen is skipped and ask.level plays no
    // part.
    if (!session.windowReady(QuillFrameWork::EnumUIType::FightUI)) {
        QuillTools::StepOutcome entered = QuillTools::StartScreenWalk::enter(session, ask.level);
        if (!entered.ok) return {false, by + ": night " + std::to_string(ask.level) + " not reached: " + entered.error};
    }
    std::unique_ptr<QuillTools::Bot> bot = QuillTools::Bot::make("greedy", 1);
    QuillTools::PlayLimits limits;
    // Zero moves keeps the default limits.
    if (ask.moves > 0) limits.maxActions = ask.moves;
    QuillTools::GameRecord record = QuillTools::GamePlayer::play(session, *bot, limits);
    const std::string done = by + ": " + record.result + " after " + std::to_string(record.actions) + " moves and " +
                             std::to_string(session.frames()) + " frames";
    // Running into the move limit comes back as "Stuck". With 5 moves asked for, "Stuck" after 5
    // is a success, but after 3 it is a failure.
    if (ask.moves > 0 && record.result == "Stuck" && record.actions >= ask.moves) return {true, done + " (as asked)"};
    if (record.result == "Success") return {true, done};
    return {false, done + (record.reason.empty() ? std::string() : ": " + record.reason)};
}

} // namespace QuillApp
