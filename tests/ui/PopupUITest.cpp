// The question box on the game's own template: which buttons it shows, the
// cancel key, the answer going out before the box closes, and a question
// that only ever takes the answer of its own box.
#include "support/SceneDump.h"
#include "support/UITestWorld.h"

#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "host/Button.h"
#include "host/Text.h"
#include "ui/PopupUI.h"
#include "ui/PopupUIRegistration.h"
#include "ui/UIbarFollowGO.h"

#include <functional>
#include <optional>
#include <vector>

namespace QuillTest {
namespace {

using QuillFrameWork::EnumUIType;
using QuillFrameWork::Message;
using QuillFrameWork::MessageCenter;
using QuillFrameWork::MessageEvent;
using QuillFrameWork::MessageType;
using QuillFrameWork::PopupUI;
using QuillFrameWork::ValueList;
using QuillHost::KeyCode;

// Counts from 1 like the choice ids, so the button that answers 2 reads "answer 2".
std::vector<std::string> labels(int count) {
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k) out.push_back("answer " + std::to_string(k));
    return out;
}

// Records every "PopupUIBack" with what the box looked like when it came.
struct AnswerLog {
    struct Entry {
        int choice;
        int questionId;
        bool boxStillOpen;
    };
    std::vector<Entry> entries;

    // Looks at the box during delivery, because its state is different once the press has been
    // dealt with. A null box, one in Closing and one whose object is destroyed all count as not
    // open.
    void onAnswer(Message& message) {
        PopupUI* box = message.Sender.toObject<PopupUI>();
        bool open = box && box->State() != QuillFrameWork::EnumObjectState::Closing && !box->owner().isDestroyed();
        entries.push_back({message["choice"].toInt(), message["questionId"].toInt(), open});
    }
};

class PopupUITest : public UITestWorld {
protected:
    void SetUp() override {
        UITestWorld::SetUp();
        // The window classes have to be registered before the first Ask. The listener is bound to
        // the log of this fixture, so it must not outlive the test.
        QuillFrameWork::registerPopupWindows();
        MessageCenter::Instance().AddListener(MessageType::PopupUIBack, MessageEvent(&log, &AnswerLog::onAnswer));
    }
    void resetSingletons() override {
        // The centre is a singleton and would otherwise carry a listener pointing at this
        // fixture's log into the next test.
        MessageCenter::DestroyInstance();
        UITestWorld::resetSingletons();
    }

    // Opens a box through Ask and waits until it takes keys.
    PopupUI* ask(bool closable, int count, std::vector<int>* answers) {
        // The callback writes through the pointer whenever the question ends, also with NoAnswer,
        // so the vector has to live until the box is closed.
        PopupUI* box = PopupUI::Ask(PopupUI::Params(closable, "title", "message", labels(count)),
                                    [answers](int choice) { answers->push_back(choice); });
        runFor(0.4f);
        return box;
    }
    PopupUI* openBox() { return windowOf(EnumUIType::PopupUI); }
    // Null means that no window of the kind is open or that it has no PopupUI. The tests read a
    // null openBox() as "the box has closed", since the manager forgets a window when it closes.
    PopupUI* windowOf(EnumUIType kind) {
        QuillHost::SceneObject* o = manager().getUIObject(kind);
        return o ? o->getComponent<PopupUI>() : nullptr;
    }
    // Asks for activeInHierarchy, so an object under a hidden parent is not shown either. A path
    // that does not exist gives false as well, which means a negative check alone does not prove
    // the object is there.
    static bool shown(PopupUI& box, const std::string& path) {
        QuillHost::SceneObject* o = box.owner().find(path);
        return o && o->activeInHierarchy();
    }

    AnswerLog log;
};

// closeButton is the expected result: true only for a closable box with more than one button. So
// {true, 1} expects none, while {true, 2} expects one.
struct LayoutCase {
    bool closable;
    int count;
    bool closeButton;
};

TEST_F(PopupUITest, ShowsTheGroupOfItsCountAndTheCloseButtonOnlyWhenClosableWithSeveralButtons) {
    const LayoutCase cases[] = {
        {true, 1, false}, {false, 1, false}, {true, 2, true}, {false, 2, false}, {true, 3, true}, {false, 4, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("closable " + std::to_string(c.closable) + ", buttons " + std::to_string(c.count));
        std::vector<int> answers;
        PopupUI* box = ask(c.closable, c.count, &answers);
        ASSERT_NE(box, nullptr);
        // Checks all four groups, not just the wanted one, so a second group left visible fails
        // too.
        for (int group = 1; group <= 4; ++group)
            EXPECT_EQ(shown(*box, "UIbox/" + std::to_string(group)), group == c.count) << "group " << group;
        std::vector<int> ids;
        // The ids are compared in the order btnDic yields them, so CloseButtonId has to come after
        // the numbered buttons. For {true, 3} the list is 1, 2, 3, CloseButtonId.
        for (auto& [id, button] : box->btnDic) ids.push_back(id);
        std::vector<int> expected;
        for (int k = 1; k <= c.count; ++k) expected.push_back(k);
        if (c.closeButton) expected.push_back(PopupUI::CloseButtonId);
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(shown(*box, "UIbox/btnCls"), c.closeButton);
        // The group and its last button share the count in their names: a count of 3 gives
        // UIbox/3/Btn3/Text, which must read "answer 3".
        auto* last = box->owner().find("UIbox/" + std::to_string(c.count) + "/Btn" + std::to_string(c.count) + "/Text");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->getComponent<QuillHost::Text>()->text(), "answer " + std::to_string(c.count));
        EXPECT_EQ(box->owner().find("UIbox/Title/Text")->getComponent<QuillHost::Text>()->text(), "title");
        // Closing inside the loop ends the question while this round's answers vector still
        // exists, and the next case starts without an open box.
        manager().CloseUIAll();
        step();
    }
}

// closes is the expected result: true when the box is closable or has a single button. So {false,
// 1} closes on the key, but {false, 2} stays open.
struct CancelCase {
    bool closable;
    int count;
    bool closes;
};

TEST_F(PopupUITest, CancelKeyClosesWithoutAnAnswerOnlyWhenClosableOrSingle) {
    const CancelCase cases[] = {{true, 1, true}, {false, 1, true}, {true, 2, true}, {false, 2, false}, {false, 3, false}};
    for (const CancelCase& c : cases) {
        SCOPED_TRACE("closable " + std::to_string(c.closable) + ", buttons " + std::to_string(c.count));
        std::vector<int> answers;
        ask(c.closable, c.count, &answers);
        press(KeyCode::Escape);
        step();
        EXPECT_EQ(openBox() == nullptr, c.closes);
        EXPECT_TRUE(log.entries.empty()) << "the cancel key never answers";
        // Closing by key reports NoAnswer to the callback, although no message goes out. A box
        // that ignores the key has not ended its question, so the callback has not run at all.
        // This must be read before CloseUIAll below, which ends the question of a box still open.
        EXPECT_EQ(answers, c.closes ? std::vector<int>{PopupUI::NoAnswer} : std::vector<int>{});
        manager().CloseUIAll();
        step();
    }
}

TEST_F(PopupUITest, CloseButtonClosesWithoutAnAnswer) {
    std::vector<int> answers;
    PopupUI* box = ask(true, 2, &answers);
    // The close button ends the question the way the cancel key does: NoAnswer to the callback and
    // nothing to the listeners of the message.
    box->clsBtn->press();
    step();
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(answers, std::vector<int>{PopupUI::NoAnswer});
}

TEST_F(PopupUITest, AnswerGoesOutBeforeTheBoxClosesByClickAndByKey) {
    std::vector<int> answers;
    PopupUI* box = ask(false, 3, &answers);
    // Read before the press, since the box is gone after the next step.
    int id = box->questionId();
    box->btn3->press();
    // No step() lies between the press and these checks: the message and the callback both have to
    // arrive inside press() itself, while the box is still open.
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].choice, 3);
    EXPECT_EQ(log.entries[0].questionId, id);
    EXPECT_TRUE(log.entries[0].boxStillOpen);
    EXPECT_EQ(answers, std::vector<int>{3});
    step();
    EXPECT_EQ(openBox(), nullptr);

    // The first button has the focus; Right moves it to the second.
    box = ask(false, 2, &answers);
    press(KeyCode::RightArrow);
    press(KeyCode::Return);
    step();
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[1].choice, 2);
    EXPECT_TRUE(log.entries[1].boxStillOpen);
    // The same vector serves both boxes, so the 3 of the first is still in front of the 2.
    EXPECT_EQ(answers, (std::vector<int>{3, 2}));
    EXPECT_EQ(openBox(), nullptr);
}

TEST_F(PopupUITest, AnsweringTwiceInOneFrameAnswersOnce) {
    std::vector<int> answers;
    PopupUI* box = ask(false, 2, &answers);
    // Both presses fall before the step, while the box object still exists. The first ends the
    // question, so the second must add neither a message nor a callback.
    box->btn1->press();
    box->btn2->press();
    step();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(PopupUITest, LaterBoxAnswerNeverReachesAnEarlierQuestion) {
    // A question closed without an answer ends there...
    std::vector<int> first, second, third;
    PopupUI* a = ask(true, 2, &first);
    int firstId = a->questionId();
    press(KeyCode::Escape);
    step();
    // ...so the answer of the next box is the next question's only.
    PopupUI* b = ask(true, 1, &second);
    b->btn1->press();
    step();
    EXPECT_EQ(first, std::vector<int>{PopupUI::NoAnswer});
    EXPECT_EQ(second, std::vector<int>{1});

    // A new question while a box is still up gets its own box; the old
    // question ends without an answer.
    std::vector<int> fourth;
    // Only the id is kept from this box, because the next ask() replaces it and a pointer to it
    // would not be good for long.
    int earlierId = ask(true, 2, &third)->questionId();
    PopupUI* d = ask(false, 2, &fourth);
    int lastId = d->questionId();
    ASSERT_NE(earlierId, lastId);
    // Checked before d is answered: opening the new box is what ends the old question, not the
    // answer that follows.
    EXPECT_EQ(third, std::vector<int>{PopupUI::NoAnswer});
    d->btn1->press();
    step();
    EXPECT_EQ(third, std::vector<int>{PopupUI::NoAnswer});
    EXPECT_EQ(fourth, std::vector<int>{1});

    // Listeners of the message tell the boxes apart by questionId.
    ASSERT_FALSE(log.entries.empty());
    // Built by hand with a null sender, which shows that questionId is enough to match an answer.
    // The last log entry came from d, so it matches lastId and not firstId.
    Message latest(MessageType::PopupUIBack, nullptr);
    latest.Add("questionId", log.entries.back().questionId);
    EXPECT_TRUE(PopupUI::IsAnswerOf(latest, lastId));
    EXPECT_FALSE(PopupUI::IsAnswerOf(latest, firstId));
}

TEST_F(PopupUITest, BoxWithAWrongButtonCountLogsAndCanStillBeClosed) {
    QuillFrameWork::LogCapture capture;
    std::vector<int> answers;
    // The raw list states a count of 6, while the template has groups for 1 to 4. No group can be
    // shown, so there is no button to answer with.
    PopupUI* box = PopupUI::Ask(ValueList{false, "t", "m", 6}, [&answers](int c) { answers.push_back(c); });
    runFor(0.4f);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(capture.contains("btnCount is wrong!btnCount:6"));
    EXPECT_TRUE(capture.contains("btnCount is Wrong! :6"));
    for (int group = 1; group <= 4; ++group) EXPECT_FALSE(shown(*box, "UIbox/" + std::to_string(group)));
    // The key closes this box although it is neither closable nor single, unlike the {false, 2}
    // case above. Without that exception the player would be stuck with it.
    press(KeyCode::Escape);
    step();
    EXPECT_EQ(openBox(), nullptr);
    EXPECT_EQ(answers, std::vector<int>{PopupUI::NoAnswer});
}

TEST_F(PopupUITest, BoxClosedFromOutsideEndsItsQuestion) {
    std::vector<int> answers;
    ask(false, 2, &answers);
    // The manager closes the box without any button or key, and the question still has to end, or
    // its asker would wait for good.
    manager().CloseUIAll();
    step();
    EXPECT_EQ(answers, std::vector<int>{PopupUI::NoAnswer});
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PopupUITest, BarFollowsItsTargetWhileTheTargetIsThere) {
    QuillHost::SceneObject* target = host().createObject("target");
    target->setPosition({300.f, 200.f, 5.f});
    QuillHost::SceneObject* bar = host().createObject("bar", canvas);
    auto* follow = bar->addComponent<QuillFrameWork::UIbarFollowGO>();
    follow->setTg(target);
    step();
    // Only x and y are followed: the target's z of 5 does not reach the bar.
    EXPECT_EQ(bar->position(), (QuillHost::Vector3{300.f, 200.f, 0.f})) << "without a camera the world is the screen";
    target->setPosition({320.f, 180.f, 0.f});
    step();
    EXPECT_EQ(bar->position(), (QuillHost::Vector3{320.f, 180.f, 0.f}));
    target->destroy();
    step(2);
    // A destroyed target reads as null, not as a stale pointer, and the bar is then left alone.
    EXPECT_EQ(follow->tg(), nullptr);
    EXPECT_EQ(bar->position(), (QuillHost::Vector3{320.f, 180.f, 0.f})) << "stays where the target was last";
}

// A box is made on the frame of the last one (its objects are kept), and
// shows exactly what a box made on a new frame would, whatever the last one
// showed, where its focus was and how it ended.
TEST_F(PopupUITest, ABoxOnAKeptFrameShowsWhatANewOneWould) {
    // One way to use and leave a box. The use function has to end the box it is given, as the loop
    // asserts that none is open afterwards.
    struct Before {
        const char* what;
        bool closable;
        int count;
        std::function<void(PopupUI&)> use;
    };
    const Before befores[] = {
        {"four buttons, focus moved, answered by key", false, 4,
         [this](PopupUI&) {
             press(KeyCode::RightArrow);
             press(KeyCode::RightArrow);
             press(KeyCode::Return);
         }},
        {"one button, cancelled", false, 1, [this](PopupUI&) { press(KeyCode::Escape); }},
        {"closable, closed by its button", true, 3, [](PopupUI& box) { box.clsBtn->press(); }},
        {"no valid count, closed by the manager", true, 0,
         [](PopupUI&) { manager().CloseUI(EnumUIType::PopupUI); }},
    };
    std::vector<int> answers;
    // The first box of the test stands on a frame nobody used.
    PopupUI* fresh = ask(true, 2, &answers);
    ASSERT_NE(fresh, nullptr);
    // Taken after the same wait in ask() as the later dumps, so both show a box at the same age.
    // The name hides the fixture's shown() helper for the rest of this test.
    const std::string shown = dumpTree(fresh->owner());
    // Kept for its identity only: later boxes must have this same object as their owner.
    QuillHost::SceneObject* frame = &fresh->owner();
    fresh->btn1->press();
    // Gives the answered box time to close, so the next ask() finds the frame free and not a box
    // still up.
    runFor(0.1f);
    for (const Before& before : befores) {
        SCOPED_TRACE(before.what);
        PopupUI* last = ask(before.closable, before.count, &answers);
        ASSERT_NE(last, nullptr);
        before.use(*last);
        runFor(0.1f);
        ASSERT_EQ(openBox(), nullptr);
        PopupUI* again = ask(true, 2, &answers);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(&again->owner(), frame) << "the frame is used again";
        EXPECT_EQ(dumpTree(again->owner()), shown);
        // It answers as a new box does, once, for its own question.
        size_t before_answers = answers.size();
        again->btn2->press();
        runFor(0.1f);
        // answers gathers the results of all the boxes in this test, so the check is on growth by
        // exactly one. A callback left over from the last box would make it grow by more.
        ASSERT_EQ(answers.size(), before_answers + 1);
        EXPECT_EQ(answers.back(), 2);
    }
}

} // namespace
} // namespace QuillTest
