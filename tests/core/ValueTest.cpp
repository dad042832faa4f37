/*
 * Covers a variant value: conversion to numbers, bool and text, a trip through JSON and back, and
 * typed object pointers. Failed conversions give the caller's fallback, and missing keys or
 * indexes give an empty value.
 */
#include "core/Value.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;

TEST(ValueTest, ScalarConversions) {
    struct Case { Value v; int i; float f; bool b; std::string t; };
    // -9 is the fallback passed below, so it marks a failed number conversion. The text " 3.5"
    // skips its leading space and is cut to 3 as an int.
    const Case cases[] = {
        {Value(7), 7, 7.f, true, "7"},
        {Value(2.5f), 2, 2.5f, true, "2.5"},
        {Value(true), 1, 1.f, true, "true"},
        {Value("12"), 12, 12.f, false, "12"},
        {Value(" 3.5"), 3, 3.5f, false, " 3.5"},
        {Value("abc"), -9, -9.f, false, "abc"},
        {Value(), -9, -9.f, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toInt(-9), c.i) << c.v.toJson();
        EXPECT_FLOAT_EQ(c.v.toFloat(-9.f), c.f) << c.v.toJson();
        EXPECT_EQ(c.v.toBool(false), c.b) << c.v.toJson();
        EXPECT_EQ(c.v.toText(), c.t);
    }
}

TEST(ValueTest, JsonRoundTripAndMissingKeys) {
    ValueMap m{{"a", 1}, {"b", ValueList{Value("x"), Value(2.5f)}}, {"c", ValueMap{{"d", true}}}};
    Value v(m);
    bool ok = false;
    Value back = Value::fromJson(v.toJson(), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back, v);
    EXPECT_TRUE(back["missing"].isNone());
    EXPECT_TRUE(back["b"].at(9).isNone());
    EXPECT_EQ(getInt(*back.asMap(), "a", 5), 1);
    EXPECT_EQ(getInt(*back.asMap(), "zz", 5), 5);
    // Bad JSON is reported through the flag, not by an exception.
    Value::fromJson("{bad", &ok);
    EXPECT_FALSE(ok);
}

TEST(ValueTest, ObjectPointerKeepsItsType) {
    int x = 3;
    Value v = Value::object(&x);
    EXPECT_EQ(v.toObject<int>(), &x);
    // Asking for a type other than the stored one gives null, not a reinterpreted pointer.
    EXPECT_EQ(v.toObject<float>(), nullptr);
}
