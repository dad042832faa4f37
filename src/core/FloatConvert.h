#pragma once
// Float helpers: random scaling, angle conversions, zero tests, rounding.
struct FloatConvert {
    // A draw in [0, 1) times f.
    static float toCCRandom01(float f);
    static float toWDRandom01(float f) { return toCCRandom01(f); }
    // A draw in [-1, 1) times f.
    static float toCCRandomMINUS11(float f);
    static float toWDRandomMINUS11(float f) { return toCCRandomMINUS11(f); }

    static float toRadian(float degrees) { return degrees * 0.017453292f; }
    static float toAngle(float radians) { return radians * 57.29578f; }

    // At most the smallest positive float: every negative value counts as zero.
    static bool isZero(float f);
    // The absolute value is at most the smallest positive float.
    static bool isAbsZero(float f);

    // f rounded, half to even, to a multiple of 1 / (10 * n). An n of 0 or
    // below rounds to a whole number instead of dividing by zero.
    static float toRound(float f, int n);
};
