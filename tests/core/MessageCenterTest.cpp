/*
 * Checks the process-wide message center, which delivers a named message to the listeners
 * registered under that name, in order. A listener is identified by its object together with a
 * method or a text label, and adding the same pair twice has no effect. Much of the code deals
 * with listeners that change the registrations while a message is being delivered, where the
 * outcome depends on position and timing. The fixture destroys the center around each test, so
 * every test starts without listeners.
 */
#include "core/MessageCenter.h"
#include "core/MessageType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuillFrameWork;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    bool removeSelf = false;
    void onMessage(Message& m) {
        log->push_back(name + ":" + m["choice"].toText());
        // A freshly built MessageEvent is enough to remove the old one, since the two are equal
        // when object and method are equal.
        if (removeSelf) MessageCenter::Instance().RemoveListener(m.Name, MessageEvent(this, &Listener::onMessage));
    }
    void onConst(const Message&) { log->push_back(name + ":const"); }
};

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { MessageCenter::DestroyInstance(); }
    // The tests register listeners that live on their own stack. Dropping the center here keeps
    // those pointers from being called in a later test.
    void TearDown() override { MessageCenter::DestroyInstance(); }
    MessageCenter& center() { return MessageCenter::Instance(); }

    void send(int choice) {
        Message m(MessageType::PopupUIBack, Value::object(this));
        m.Add("choice", choice);
        m.Send();
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(MessageCenterTest, ListenerIsKnownByObjectAndMethod) {
    Listener a{&log, "a"};
    center().AddListener(MessageType::PopupUIBack, MessageEvent(&a, &Listener::onMessage));
    center().AddListener(MessageType::PopupUIBack, MessageEvent(&a, &Listener::onMessage));
    center().AddListener(MessageType::PopupUIBack, MessageEvent(&a, &Listener::onConst));
    send(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:const"}));

    center().RemoveListener(MessageType::PopupUIBack, MessageEvent(&a, &Listener::onMessage));
    center().RemoveListener(MessageType::PopupUIBack, MessageEvent(&a, &Listener::onConst));
    EXPECT_EQ(center().listenerCount(MessageType::PopupUIBack), 0u);
    send(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessageCenterTest, SelfRemovalMakesTheNextListenerMissThatMessage) {
    Listener a{&log, "A", true};
    Listener b{&log, "B"};
    Listener c{&log, "C"};
    for (auto* l : {&a, &b, &c}) center().AddListener(MessageType::PopupUIBack, MessageEvent(l, &Listener::onMessage));
    send(1);
    // A leaves position 0 and B moves into it, while the walk goes on to position 1, which now
    // holds C. B misses this message only and gets the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"A:1", "C:1"}));
    send(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A:1", "C:1", "B:2", "C:2"}));
}

TEST_F(MessageCenterTest, ListenerAddedDuringDispatchIsReachedAtOnce) {
    Listener late{&log, "late"};
    // A lambda has no method pointer to compare, so the label "adder" stands in as the second half
    // of its identity.
    center().AddListener(MessageType::QuitFight, MessageEvent(this, "adder", [&](Message&) {
        log.push_back("adder");
        center().AddListener(MessageType::QuitFight, MessageEvent(&late, &Listener::onConst));
    }));
    center().SendMessage(MessageType::QuitFight, Value());
    // The listener added during delivery goes to the end of the list being walked, so it still
    // receives the same message.
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late:const"}));
}

TEST_F(MessageCenterTest, ReentrantSendAndClearingDuringDispatch) {
    center().AddListener(MessageType::QuitFight, MessageEvent(this, "outer", [&](Message&) {
        log.push_back("outer");
        // The inner message is delivered in full before this call returns, so "inner" is logged
        // before "second". It has to come before the clearing, which would leave it without a
        // listener.
        center().SendMessage(MessageType::ShowTipText, Value());
        center().RemoveAllListener();
    }));
    center().AddListener(MessageType::QuitFight, MessageEvent(this, "second", [&](Message&) { log.push_back("second"); }));
    center().AddListener(MessageType::ShowTipText, MessageEvent(this, "inner", [&](Message&) { log.push_back("inner"); }));
    center().SendMessage(MessageType::QuitFight, nullptr);
    // The dispatch already under way finishes its list.
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "second"}));
    // The registrations are gone by now, so nothing is logged and the size stays 3.
    center().SendMessage(MessageType::QuitFight, nullptr);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(MessageCenterTest, PayloadAndUnknownNames) {
    center().SendMessage("nobody listens", nullptr);  // nothing happens
    // A null C string makes an empty Value, not an empty text.
    EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).isNone());
    int sender = 0;
    Message m(MessageType::ShowTipText, Value::object(&sender), Value("main"));
    EXPECT_TRUE(m["text"].isNone());
    m.Add("isShow", true);
    m.Add("text", "hello");
    // Adding an existing key replaces its value, and removing an absent key, as done below, does
    // nothing.
    m.Add("text", "again");
    EXPECT_EQ(m["text"].toText(), "again");
    m.Remove("isShow");
    m.Remove("never");
    EXPECT_FALSE(m.Contains("isShow"));
    EXPECT_EQ(m.Sender.toObject<int>(), &sender);
    EXPECT_EQ(m.Content.toText(), "main");
    EXPECT_EQ(MessageType::CamaraShake, "CamaraShake");
}
