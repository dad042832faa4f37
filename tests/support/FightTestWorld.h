#pragma once
// The whole game on the headless backend with the flow fixture tables
// (tests/fixtures/flow: a few cards, dialogues and levels) and the shipped
// templates. A test may replace the levels before the session starts.
#include "battle/CardObject.h"
#include "battle/TableSlots.h"
#include "battle_screen/FightUI.h"
#include "game/GameSession.h"
#include "data/CardData.h"
#include "game/GameStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace FlowTest {

using QuillFrameWork::SlotName;

// One desk event of a test level.
struct Desk {
    std::string type;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    std::string progress = "0";
    int autosave = 0;
    std::string tableType = "0";
};

class FightTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "quill-flow-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::copy(fs::path(QUILL_TEST_FIXTURES) / "flow", root_ / "res", fs::copy_options::recursive);
        for (const char* shipped : {"Prefabs", "Card", "Video"})
            fs::create_directory_symlink(fs::path(QUILL_SOURCE_RESOURCES) / shipped, root_ / "res" / shipped);
        fs::create_directory(root_ / "data");
    }

    void TearDown() override {
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Replaces the levels of the desk table (before start()).
    void levels(const std::vector<std::pair<int, std::vector<Desk>>>& list) {
        std::ostringstream out;
        out << "\tlevelId\torderId\teventType\teventValue\teventValue2\teventValue3\tcards_progress\tcards_loop"
               "\tbaseLevel\tisAutosave\tpostProcess\ttableType\tsound\tsound_loop\tremark\n";
        for (auto& [level, desks] : list)
            for (size_t i = 0; i < desks.size(); ++i) {
                const Desk& d = desks[i];
                int order = static_cast<int>(i) + 1;
                out << level * 100 + order << '\t' << level << '\t' << order << '\t' << d.type << '\t' << d.v1 << '\t'
                    << d.v2 << '\t' << d.v3 << '\t' << d.progress << "\t0\t0\t" << d.autosave << "\t0\t" << d.tableType
                    << "\t0\t0\t-\n";
            }
        std::ofstream(root_ / "res" / "Data" / "Parm" / "DeskParm.tsv", std::ios::trunc) << out.str();
    }

    // The body first (as every level starts), then the given events.
    static std::vector<Desk> withBody(std::vector<Desk> rest, int heart = 1) {
        std::vector<Desk> all{{"DealDefaultFace", 0, 0, 1}, {"DealDefaultHeart", heart}, {"DealDefaultHands"}};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }

    // The fixture's resources and data folder, seed 11.
    GameSession::Options optionsFor(QuillFrameWork::LanguageType language) const {
        GameSession::Options options;
        options.resources = (root_ / "res").string();
        options.dataDir = (root_ / "data").string();
        options.seed = 11;
        options.language = language;
        return options;
    }
    GameSession& start(QuillFrameWork::LanguageType language = QuillFrameWork::LanguageType::EN) {
        return start(optionsFor(language));
    }
    GameSession& start(GameSession::Options options) {
        language_ = options.language;
        session_.reset();
        session_ = std::make_unique<GameSession>(std::move(options));
        return *session_;
    }
    void stop() { session_.reset(); }
    // As after quitting the game: a new session on the same saves.
    GameSession& restart() { return start(language_); }

    GameSession& session() { return *session_; }
    FightUI* fight() { return session_->fightUI(); }
    TableSlots* table() { return session_->table(); }
    CardObject* at(SlotName slot) {
        TableSlots* t = table();
        return t ? t->getCardObject(slot) : nullptr;
    }
    int idAt(SlotName slot) {
        CardObject* card = at(slot);
        return card && card->cardData ? card->cardData->id : 0;
    }
    int order() {
        TableSlots* t = table();
        return t ? t->order_now : -1;
    }
    int state() { return fight() ? fight()->state() : -1; }

    // Frames until pred holds (-1 when it does not within max frames).
    int runUntil(const std::function<bool()>& pred, int maxFrames = 3600) {
        for (int i = 0; i <= maxFrames; ++i) {
            if (pred()) return i;
            session_->step();
        }
        return -1;
    }
    // Until nothing moves and the player may act, or something waits for an answer.
    bool settle(int maxFrames = 3600) {
        return runUntil([this] { return session_->isSettled(); }, maxFrames) >= 0;
    }
    // Clicks through every dialogue line and black mask until the table is quiet.
    bool playThroughTexts(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (session_->battleResult() != BattleResult::None) return true;
            bool clicked = session_->clickBlackMask() ||
                           (fight() && fight()->isTalkingLineShown() && session_->clickTalkingGoOn());
            if (!clicked && session_->isSettled() && !session_->waitsForAnswer()) return true;
            session_->step();
        }
        return false;
    }

    std::filesystem::path root_;
    QuillFrameWork::LanguageType language_ = QuillFrameWork::LanguageType::EN;

private:
    std::unique_ptr<GameSession> session_;
};

} // namespace FlowTest
