#pragma once
// Integer helpers: random indexes and angle conversions.
struct IntConvert {
    // An index in [0, n); 0 without drawing when n <= 0.
    static int toCCRandomIndex(int n);
    static int toWDRandomIndex(int n) { return toCCRandomIndex(n); }
    // `count` modulo n; 0 when n <= 0.
    static int toRandomIndex(int n, int count);
    static bool isNotFound(int i) { return i == -1; }
    static float toRadian(int degrees);
    static float toAngle(int radians);
};
