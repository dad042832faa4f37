/*
 * Checks the shared random sequence and the helpers that draw from it: indexes, ranges, and
 * uniform or weighted picks from lists. The tests seed the sequence before they draw, so each run
 * sees the same numbers and a failure can be repeated. The weighted picks ask each element for its
 * weight through a common interface, served here by a small test type and by objects filled from
 * parameters. The last test covers float helpers, mostly without random numbers.
 */
#include "core/Debuger.h"
#include "core/FloatConvert.h"
#include "core/IntConvert.h"
#include "core/ListConvert.h"
#include "core/NSWeightObject.h"
#include "core/RandomSync.h"
#include "core/RangeObject.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using QuillFrameWork::LogCapture;

namespace {

struct Weighted : IWeightObject {
    int w;
    explicit Weighted(int weight) : w(weight) {}
    int weight() const override { return w; }
};

} // namespace

TEST(RandomSyncTest, SeedRepeatsTheSequenceAndBothFamiliesShareIt) {
    RandomSync::seed(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(RandomSync::CCRANDOM());
    RandomSync::seed(42);
    std::vector<int32_t> second;
    // The second run draws through the other family after the same seed. Equal results show that
    // both advance one common state.
    for (int i = 0; i < 5; ++i) second.push_back(RandomSync::WDRANDOM());
    EXPECT_EQ(first, second);
}

TEST(RandomSyncTest, DrawsStayInTheirRanges) {
    RandomSync::seed(7);
    for (int i = 0; i < 20000; ++i) {
        int32_t n = RandomSync::CCRANDOM();
        ASSERT_GE(n, 0);
        // The largest int is itself excluded, so the range is half-open like those of the float
        // draws.
        ASSERT_LT(n, 2147483647);
        float f = RandomSync::CCRANDOM_0_1();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        float g = RandomSync::WDRANDOM_MINUS1_1();
        ASSERT_GE(g, -1.f);
        ASSERT_LT(g, 1.f);
    }
}

TEST(IntConvertTest, RandomIndexes) {
    RandomSync::seed(1);
    EXPECT_EQ(IntConvert::toCCRandomIndex(0), 0);
    EXPECT_EQ(IntConvert::toCCRandomIndex(-5), 0);
    // Neither call above drew: the sequence is where the seed left it.
    RandomSync::seed(1);
    // An index is one draw modulo the count. The two calls with no valid count that follow the
    // next seeding must not draw, or the last call would see a later number.
    int32_t expected = RandomSync::CCRANDOM() % 10;
    RandomSync::seed(1);
    IntConvert::toCCRandomIndex(0);
    IntConvert::toWDRandomIndex(-5);
    EXPECT_EQ(IntConvert::toCCRandomIndex(10), expected);

    EXPECT_EQ(IntConvert::toRandomIndex(0, 7), 0);
    // The second argument serves as the number to reduce: 7 modulo 3 is 1. A count of 0 gives
    // index 0 instead of dividing by zero.
    EXPECT_EQ(IntConvert::toRandomIndex(3, 7), 1);
    EXPECT_TRUE(IntConvert::isNotFound(-1));
    EXPECT_FALSE(IntConvert::isNotFound(0));
    EXPECT_NEAR(IntConvert::toRadian(180), 3.14159f, 1e-4f);
}

TEST(RangeObjectTest, IntRangeIsHalfOpen) {
    RandomSync::seed(3);
    RangeObject<int> single(3);
    RangeObject<int> span(3, 6);
    // With the bounds reversed the range is treated as empty, and the first bound, 6, comes back
    // each time.
    RangeObject<int> reversed(6, 3);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(single.random(), 3);
        EXPECT_EQ(reversed.random(), 6);
        // Converting a range to its value type makes a draw, just as random does.
        seen.insert(static_cast<int>(span));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // The width is 4000000000, more than the 2147483647 an int can hold, so it has to be worked
    // out in a wider type.
    RangeObject<int> wide(-2000000000, 2000000000);  // span past the int range
    for (int i = 0; i < 100; ++i) {
        int v = wide.random();
        EXPECT_GE(v, -2000000000);
        EXPECT_LT(v, 2000000000);
    }

    RangeObject<float> f(1.f, 2.f);
    for (int i = 0; i < 300; ++i) {
        float v = f.random();
        EXPECT_GE(v, 1.f);
        EXPECT_LT(v, 2.f);
    }
}

TEST(ListConvertTest, UniformPicks) {
    RandomSync::seed(5);
    std::vector<int> empty;
    // An empty list gives the default value of the element type: 0 for int and, below, null for a
    // pointer.
    EXPECT_EQ(ListConvert::getRandomOne(empty), 0);
    std::vector<Weighted*> none;
    EXPECT_EQ(ListConvert::getRandomOneByRemove(none), nullptr);

    std::vector<int> list{1, 2, 3, 4};
    std::multiset<int> drawn;
    while (!list.empty()) drawn.insert(ListConvert::getRandomOneByRemove(list));
    // The picked element leaves the list, so the loop ends after four draws and each value has
    // come up exactly once.
    EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3, 4}));

    std::vector<int> kept{9};
    EXPECT_EQ(ListConvert::getRandomOne(kept), 9);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(ListConvertTest, WeightedPickFollowsTheWeights) {
    RandomSync::seed(11);
    Weighted a(0), b(2), c(0), d(1);
    std::vector<Weighted*> list{&a, &b, &c, &d};
    std::map<Weighted*, int> counts;
    const int draws = 30000;
    // The map creates a counter on the first pick of an element, so a count of 0u below means that
    // a and c were never picked.
    for (int i = 0; i < draws; ++i) counts[ListConvert::getRandomOneByWeight(list)]++;
    EXPECT_EQ(counts.count(&a), 0u);
    EXPECT_EQ(counts.count(&c), 0u);
    // b has 2 of the total weight 3 and d has 1. With 30000 draws the standard deviation of the
    // share is about 0.0027, so a tolerance of 0.02 leaves ample room for chance.
    EXPECT_NEAR(counts[&b] / double(draws), 2.0 / 3.0, 0.02);
    EXPECT_NEAR(counts[&d] / double(draws), 1.0 / 3.0, 0.02);
    EXPECT_EQ(list.size(), 4u);

    auto picked = ListConvert::getRandomOneByWeightRemove(list);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(picked == &b || picked == &d);
}

TEST(ListConvertTest, WeightedPickWithoutWeightLogsAndGivesNone) {
    Weighted a(0), b(0), negative(-3);
    // No element has a positive weight, so there is nothing to pick: the result is null, one
    // message is logged and the list stays as it was.
    std::vector<Weighted*> list{&a, &negative, &b};
    LogCapture capture;
    EXPECT_EQ(ListConvert::getRandomOneByWeight(list, true), nullptr);
    EXPECT_EQ(capture.count("权重随机失败，未获取到target"), 1);
    EXPECT_EQ(list.size(), 3u);

    std::vector<Weighted*> empty;
    EXPECT_EQ(ListConvert::getRandomOneByWeight(empty), nullptr);
    EXPECT_EQ(capture.count("权重随机失败，未获取到target"), 1);  // an empty list is not a failure
}

TEST(ListConvertTest, WeightedPickOverParameterObjects) {
    RandomSync::seed(2);
    NSWeightObject heavy, empty;
    heavy.initialize({{"id", 4}, {"weight", 5}});
    empty.initialize({{"id", 5}});
    EXPECT_EQ(heavy.weight(), 5);
    // Without a "weight" parameter the weight is 0, so this object can stand in a list but is
    // never picked.
    EXPECT_EQ(empty.weight(), 0);
    std::vector<NSWeightObject*> list{&empty, &heavy};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ListConvert::getRandomOneByWeight(list), &heavy);
}

TEST(FloatConvertTest, ZeroTestsAndRounding) {
    struct ZeroCase {
        float f;
        bool isZero;
        bool isAbsZero;
    };
    // isZero also accepts negative numbers, so -3 passes, while isAbsZero looks at the distance
    // from zero. 1e-45 becomes the smallest positive float and counts as zero for both; 1e-30 does
    // not.
    const ZeroCase zeros[] = {
        {-3.f, true, false}, {0.f, true, true}, {-0.f, true, true},
        {1e-45f, true, true}, {1e-30f, false, false}, {2.f, false, false},
    };
    for (auto& z : zeros) {
        EXPECT_EQ(FloatConvert::isZero(z.f), z.isZero) << z.f;
        EXPECT_EQ(FloatConvert::isAbsZero(z.f), z.isAbsZero) << z.f;
    }

    struct RoundCase {
        float f;
        int n;
        float expected;
    };
    // The value is multiplied by ten times n, rounded half to even, and divided again. For 0.125
    // and n = 2 that is 0.125 * 20 = 2.5, rounded to 2, then 2 / 20 = 0.1. So n = 2 rounds to
    // steps of 0.05, not to two decimals.
    const RoundCase rounds[] = {
        {0.25f, 2, 0.25f},  // 5.0 stays
        {0.125f, 2, 0.1f},  // 2.5 rounds to even 2
        {0.175f, 2, 0.2f},  // 3.5 rounds to even 4
        {1.234f, 1, 1.2f},  // 12.34 -> 12
        {-0.05f, 1, 0.f},   // -0.5 rounds to even 0
        {2.5f, 0, 2.f},     // no divisor: whole number, half to even
        {3.5f, -1, 4.f},
    };
    for (auto& r : rounds) EXPECT_FLOAT_EQ(FloatConvert::toRound(r.f, r.n), r.expected) << r.f << " " << r.n;

    EXPECT_FLOAT_EQ(FloatConvert::toRadian(90.f), 90.f * 0.017453292f);
    EXPECT_FLOAT_EQ(FloatConvert::toAngle(1.f), 57.29578f);
    RandomSync::seed(9);
    for (int i = 0; i < 100; ++i) {
        float v = FloatConvert::toCCRandomMINUS11(4.f);
        EXPECT_GE(v, -4.f);
        EXPECT_LT(v, 4.f);
    }
}
