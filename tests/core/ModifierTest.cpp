/*
 * Checks small state holders: modifiers that combine one value per key with a base value, a
 * boolean changed by counted votes, and a timer that calls back once per period. The keyed
 * modifiers share one pattern, in which an operation code picks how the base and the keyed values
 * are joined, and removing a key takes its share out of the result.
 */
#include "core/BoolObject.h"
#include "core/DelayObject.h"
#include "core/MultiplyObjectByBool.h"
#include "core/MultiplyObjectByDouble.h"
#include "core/MultiplyObjectByFloat.h"
#include "core/MultiplyObjectByInt.h"

#include <gtest/gtest.h>

TEST(KeyedModifierTest, BoolLockWithAnd) {
    MultiplyObjectByBool lock(true, UnitCalculate::And);
    lock.set("x", false);
    EXPECT_FALSE(lock.result());
    lock.set("y", true);
    EXPECT_FALSE(lock.result());
    // Setting a key again replaces its earlier value, so x no longer holds the lock at false.
    lock.set("x", true);
    EXPECT_TRUE(lock.result());
    lock.set("x", false);
    lock.remove("x");
    EXPECT_TRUE(lock.result());
    lock.remove("never set");
    EXPECT_TRUE(lock.result());

    MultiplyObjectByBool any(false, UnitCalculate::Or);
    any.set("a", false);
    EXPECT_FALSE(any.result());
    any.set("b", true);
    EXPECT_TRUE(any.result());
}

TEST(KeyedModifierTest, FloatProductAndAddToKey) {
    MultiplyObjectByFloat scale(1.f, UnitCalculate::Mul);
    scale.set("a", 0.5f);
    scale.set("b", 2.f);
    EXPECT_FLOAT_EQ(scale.result(), 1.f);
    // With true as the third argument the value is added to the key: 0.5 + 0.5 = 1, and the
    // product becomes 1 * 1 * 2 = 2.
    scale.set("a", 0.5f, true);
    EXPECT_FLOAT_EQ(scale.get("a"), 1.f);
    EXPECT_FLOAT_EQ(scale.result(), 2.f);
    EXPECT_FLOAT_EQ(scale.get("missing"), 0.f);
    scale.remove("b");
    EXPECT_FLOAT_EQ(scale.result(), 1.f);
    scale.clear();
    EXPECT_FLOAT_EQ(scale.result(), 1.f);

    MultiplyObjectByDouble sum(10.0, UnitCalculate::Add);
    sum.set("a", 2.5);
    sum.set("a", 1.0, true);
    sum.set("b", -1.0);
    // 10 + (2.5 + 1.0) - 1.0 = 12.5.
    EXPECT_DOUBLE_EQ(sum.result(), 12.5);

    MultiplyObjectByInt product(3, UnitCalculate::Mul);
    product.set("a", 4);
    product.set("b", -2);
    EXPECT_EQ(product.result(), -24);
}

TEST(KeyedModifierTest, CodeThatDoesNotApplyYieldsTheBase) {
    // Logic codes mean nothing to the number types, nor arithmetic codes to the bool type, so the
    // keyed values are ignored and the base comes back.
    for (int code : {0, UnitCalculate::Or, UnitCalculate::And, 42}) {
        MultiplyObjectByFloat f(1.5f, code);
        f.set("a", 4.f);
        EXPECT_FLOAT_EQ(f.result(), 1.5f) << code;
        MultiplyObjectByInt i(7, code);
        i.set("a", 4);
        EXPECT_EQ(i.result(), 7) << code;
    }
    for (int code : {0, UnitCalculate::Add, UnitCalculate::Mul}) {
        MultiplyObjectByBool b(true, code);
        b.set("a", false);
        EXPECT_TRUE(b.result()) << code;
    }
}

TEST(BoolObjectTest, VotesMustBeMatched) {
    BoolObject vote(true);
    vote.setResult(false);
    vote.setResult(false);
    // Two votes for false need two votes for true. The first cancels one of them, so the result is
    // still false.
    vote.setResult(true);
    EXPECT_FALSE(vote.result());
    vote.setResult(true);
    EXPECT_TRUE(vote.result());

    BoolObject off(false);
    off.setResult(true);
    EXPECT_TRUE(off.result());
    off.clear();
    EXPECT_FALSE(off.result());
    EXPECT_EQ(off.count(), 0);
    // reset gives a new starting value, while clear goes back to the existing one and drops the
    // votes.
    off.reset(true);
    off.setResult(false);
    EXPECT_FALSE(off.result());
}

TEST(DelayObjectTest, FiresOncePerPeriodNeverTwiceInOneUpdate) {
    DelayObject timer;
    int fired = 0;
    timer.onUpdateCall = [&] { ++fired; };
    timer.update(100.f);
    EXPECT_EQ(fired, 0);  // no period set yet

    timer.delay = 1.f;
    // Clears any time gathered before the period was set, so the steps below start from zero.
    timer.currentDelay = 0.f;
    const float steps[] = {0.5f, 0.4f, 0.1f, 2.5f, 0.9f, 0.1f};
    // The third step reaches 1.0 and fires. The step of 2.5 fires once and the excess is dropped,
    // so 0.9 does not fire and the last 0.1 does.
    const int expectedAfter[] = {0, 0, 1, 2, 2, 3};
    for (size_t i = 0; i < std::size(steps); ++i) {
        timer.update(steps[i]);
        EXPECT_EQ(fired, expectedAfter[i]) << i;
    }

    timer.paused = true;
    timer.update(5.f);
    EXPECT_EQ(fired, 3);
    // 100 from before the period was set plus 4.5 from the steps; the 5 spent paused is left out.
    EXPECT_FLOAT_EQ(timer.totalDelay, 104.5f);  // paused time is not counted
}

TEST(DelayObjectTest, WithoutResetFiresEveryLaterUpdate) {
    DelayObject timer;
    int fired = 0;
    timer.onUpdateCall = [&] { ++fired; };
    timer.delay = 1.f;
    timer.reset = false;
    for (int i = 0; i < 5; ++i) timer.update(0.5f);
    // The elapsed time reaches 1.0 at the second update and is not cleared, so updates two to five
    // each fire.
    EXPECT_EQ(fired, 4);
}
