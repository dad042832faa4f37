// The lag between a card's real number and the number its face shows.
#include "card_view/NumberDisplayObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the events in the order they are raised.
struct Listener {
    // Both handlers capture this, so a listener must stay where it was built and must not be
    // copied while events can still reach it.
    explicit Listener(NumberDisplayObject& n) {
        n.onValueChangeAction.add(this, [this](int v) { log.push_back("value " + std::to_string(v)); });
        n.onDisplayChangeAction.add(this, [this](int v) { log.push_back("display " + std::to_string(v)); });
    }
    std::vector<std::string> log;
};

TEST(NumberDisplayObjectTest, StartsWithBothValuesAtTheStartValue) {
    NumberDisplayObject n(7);
    EXPECT_EQ(n.value, 7);
    EXPECT_EQ(n.displayValue, 7);
    EXPECT_FALSE(n.lockValue);
    EXPECT_FALSE(n.lockDisplayValue);
}

TEST(NumberDisplayObjectTest, SetValueRaisesDisplayThenValue) {
    struct Case {
        const char* what;
        bool refresh;
        bool lockDisplay;
        int shownAfter;
        std::vector<std::string> log;
    };
    // Every case sets 5 to 2. A refresh moves the shown number first, so value handlers already
    // see it updated. A locked display stays at 5 even when a refresh is asked for, yet the value
    // event still comes.
    const std::vector<Case> cases{
        {"with refresh", true, false, 2, {"display 2", "value 2"}},
        {"without refresh", false, false, 5, {"value 2"}},
        {"display locked", true, true, 5, {"value 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NumberDisplayObject n(5);
        n.lockDisplayValue = c.lockDisplay;
        Listener l(n);
        n.setValue(2, c.refresh);
        EXPECT_EQ(n.value, 2);
        EXPECT_EQ(n.displayValue, c.shownAfter);
        EXPECT_EQ(l.log, c.log);
    }
}

TEST(NumberDisplayObjectTest, SameValueOrLockedValueRaisesNothing) {
    NumberDisplayObject n(5);
    Listener l(n);
    // Setting the same number is no change, so nothing is raised even with a refresh.
    n.setValue(5, true);
    EXPECT_TRUE(l.log.empty());
    n.lockValue = true;
    n.setValue(1, true);
    EXPECT_EQ(n.value, 5);
    EXPECT_EQ(n.displayValue, 5);
    EXPECT_TRUE(l.log.empty());
}

// The hit lands later than the damage is counted: the face keeps the old
// number until the view refreshes it.
TEST(NumberDisplayObjectTest, ShownNumberCatchesUpOnRefresh) {
    NumberDisplayObject n(10);
    Listener l(n);
    n.setValue(6, false);
    n.setValue(3, false);
    EXPECT_EQ(n.displayValue, 10);
    // The refresh jumps from 10 straight to 3: the 6 in between is never shown, and only one
    // display event comes.
    n.refresh();
    EXPECT_EQ(n.displayValue, 3);
    EXPECT_EQ(l.log, (std::vector<std::string>{"value 6", "value 3", "display 3"}));

    // The shown number can also be set alone; the real value stays at 3.
    n.setDisplayValue(8);
    EXPECT_EQ(n.displayValue, 8);
    EXPECT_EQ(n.value, 3);
    n.lockDisplayValue = true;
    n.setDisplayValue(1);
    n.refresh();
    EXPECT_EQ(n.displayValue, 8);
    // The fourth entry is the display change to 8. The two calls made under the lock add none.
    EXPECT_EQ(l.log.size(), 4u);
}

} // namespace
