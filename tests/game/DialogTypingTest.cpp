// Typed texts of the battle screen: the black mask and the dialogue lines,
// word by word in English and character by character otherwise, and the
// go-on button.
#include "support/FightTestWorld.h"

#include "battle_screen/TextTyper.h"
#include "host/AudioRequest.h"
#include "host/Button.h"
#include "host/null/NullBackend.h"
#include "host/SceneObject.h"
#include "host/Text.h"

#include <algorithm>

#include <filesystem>

namespace FlowTest {
namespace {

using QuillFrameWork::EnumSoundType;
using QuillFrameWork::LanguageType;
using F = FightUIState;

// By word, a step ends with a space and the last one already holds the whole text. By character,
// the first step is empty and the last one lacks the final character, so the full text has to be
// set after the steps have run out.
TEST(TextTyperTest, StepsByWordAndByCharacter) {
    struct Case {
        std::string full;
        bool byWord;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"three whole words", true, {"three ", "three whole ", "three whole words "}},
        {"one", true, {"one "}},
        {"三个字", false, {"", "三", "三个"}},
        {"ab", false, {"", "a"}},
        {"", false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextTyper::steps(c.full, c.byWord), c.steps) << c.full;
}

class DialogTypingTest : public FightTestWorld {
protected:
    // The body events come first and take orders 1 to 3, so the first event given here runs as
    // order 4. A failed ASSERT leaves this helper but not the test that called it.
    void play(std::vector<Desk> desks, LanguageType language) {
        levels({{1, withBody(std::move(desks))}});
        start(language);
        ASSERT_TRUE(session().enterLevel(1));
    }
    // A missing label gives a text that no test expects, so the comparison fails instead of a null
    // pointer being followed.
    std::string text(QuillHost::Text* label) { return label ? label->text() : "<none>"; }
    int ticks() {
        const auto& sounds = fight()->playedSounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), EnumSoundType::B_keyboard_click));
    }
    // Runs until `seconds` of game time after now.
    void runFor(float seconds) { session().step(static_cast<int>(seconds * 60.f + 0.5f)); }
};

TEST_F(DialogTypingTest, InEnglishTheMaskTypesThreeWordsOfTextAndTwoOfTitleThenWaits) {
    play({{"BlackMaskText", 5001, 5002}, {"Deal", 1, 0, 0, "101"}}, LanguageType::EN);
    ASSERT_GE(runUntil([&] { return state() == F::BlackMaskText; }, 10), 0);
    int start = static_cast<int>(session().frames());
    EXPECT_EQ(text(fight()->blackMaskText), "three ");
    runFor(0.3f);
    EXPECT_EQ(text(fight()->blackMaskText), "three whole ");
    ASSERT_GE(runUntil([&] { return fight()->isBlackMaskWaitingClick(); }, 600), 0);
    double seconds = (session().frames() - start) / 60.0;
    // Three words at 0.2 s, a pause of 1 s and two title words at 0.5 s make 2.6 s. The tolerance
    // of 0.05 s is three frames.
    EXPECT_NEAR(seconds, 3 * 0.2 + 1.0 + 2 * 0.5, 0.05);
    // The last step was "three whole words " with a space at its end; once typing is over the
    // exact text stands in its place.
    EXPECT_EQ(text(fight()->blackMaskText), "three whole words");
    EXPECT_EQ(text(fight()->blackMaskTitle), "two words");
    EXPECT_EQ(ticks(), 5) << "one tick a step";
}

TEST_F(DialogTypingTest, InChineseALineIsTypedCharacterByCharacter) {
    play({{"Talk", 10}, {"Deal", 1, 0, 0, "101"}}, LanguageType::CH);
    ASSERT_GE(runUntil([&] { return fight()->isInTalking; }, 10), 0);
    QuillHost::Text* line = fight()->meTalkingText;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(fight()->meTalking->activeSelf());
    EXPECT_FALSE(fight()->emTalking->activeSelf());
    // The first step by character is empty, so the bubble is already open before a character can
    // be read in it.
    EXPECT_EQ(text(line), "");
    runFor(0.1f);
    EXPECT_EQ(text(line), "我");
    runFor(0.1f);
    EXPECT_EQ(text(line), "我醒");
    ASSERT_GE(runUntil([&] { return fight()->isTalkingLineShown(); }, 120), 0);
    EXPECT_EQ(text(line), "我醒了。");
    // The line has four characters and so four steps: empty, one, two and three characters. The
    // full line that follows makes no tick of its own.
    EXPECT_EQ(ticks(), 4);
}

TEST_F(DialogTypingTest, AClickCompletesTheTypedLineAndTheNextShowsTheNextLine) {
    // The shipped sounds, so the speaker's voice is heard.
    std::filesystem::create_directory_symlink(std::filesystem::path(QUILL_SOURCE_RESOURCES) / "Audio", root_ / "res" / "Audio");
    play({{"Talk", 10}, {"Deal", 1, 0, 0, "101"}}, LanguageType::EN);
    ASSERT_GE(runUntil([&] { return fight()->isInTalking; }, 10), 0);
    EXPECT_EQ(text(fight()->meTalkingText), "I ");
    // The same button does two things. While a line is still being typed a click completes it, and
    // once it is shown a click goes on to the next one.
    ASSERT_TRUE(session().clickTalkingGoOn());
    EXPECT_EQ(text(fight()->meTalkingText), "I am awake.");
    EXPECT_TRUE(fight()->isTalkingLineShown());
    // Half a second without a click, to show that a finished line does not move on by itself.
    session().step(30);
    EXPECT_EQ(fight()->talking_order_now, 1) << "a shown line waits";
    ASSERT_TRUE(session().clickTalkingGoOn());
    EXPECT_EQ(fight()->talking_order_now, 2);
    EXPECT_TRUE(fight()->emTalking->activeSelf()) << "line 2 is the other side's";
    EXPECT_FALSE(fight()->meTalking->activeSelf());
    EXPECT_EQ(text(fight()->emTalkingText), "Hello ");
    EXPECT_EQ(text(fight()->emTalkingName), "Night Keeper") << "speaker 1";
    EXPECT_TRUE(fight()->emTalking_card_back->activeSelf());
    // The speaker's voice plays once for the line, from the bubble.
    int voices = 0;
    // Counts Play requests for the voice file over the whole session, so a voice started again by
    // the click that completes the line would give more than 1.
    for (const QuillHost::AudioRequest& r : session().backend().audioRequests())
        if (r.action == QuillHost::AudioAction::Play && r.file.find("mind_logic") != std::string::npos) ++voices;
    EXPECT_EQ(voices, 1);
}

TEST_F(DialogTypingTest, LinesStopAtTheFirstGapAndAMainDialogueMovesTheFlowOn) {
    play({{"Talk", 30}, {"Deal", 1, 0, 0, "101"}}, LanguageType::EN);
    std::vector<std::string> shown;
    // Clicks whenever a line is complete, so shown collects one entry per line. The limit of 600
    // frames ends the loop if the dialogue never does.
    for (int i = 0; i < 600 && fight()->isInTalking; ++i) {
        if (fight()->isTalkingLineShown()) {
            shown.push_back(text(fight()->meTalkingText));
            session().clickTalkingGoOn();
        }
        session().step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two"}));
    EXPECT_FALSE(fight()->isInTalking);
    // The dialogue was order 4, and its end alone moves the flow on to the deal.
    EXPECT_EQ(order(), 5);
    EXPECT_FALSE(fight()->talkingGoOnBtn->owner().activeSelf());
}

TEST_F(DialogTypingTest, ADialogueFlattensTheTableAndHidesTheWarning) {
    play({{"WarningText", 4003, 4004, 101}, {"Talk", 10}, {"Deal", 1, 0, 0, "101"}}, LanguageType::EN);
    ASSERT_GE(runUntil([&] { return fight()->isInTalking; }, 10), 0);
    // The warning is order 4 and moves on at once, so its panel would still be up if the dialogue
    // did not hide it.
    EXPECT_FALSE(fight()->warningText->activeSelf());
    EXPECT_FALSE(fight()->isRotateBooObject.result());
    ASSERT_TRUE(playThroughTexts());
    EXPECT_TRUE(fight()->isRotateBooObject.result());
    // Warning 4, dialogue 5, deal 6: the tilt comes back once the texts are over and the flow has
    // reached the deal.
    EXPECT_EQ(order(), 6);
}

} // namespace
} // namespace FlowTest
