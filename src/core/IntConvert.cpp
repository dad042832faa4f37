/*
 * Integer helpers that pick an index below n and convert angles through FloatConvert.
 */
#include "core/IntConvert.h"

#include "core/FloatConvert.h"
#include "core/RandomSync.h"

int IntConvert::toCCRandomIndex(int n) {
    // Also keeps the remainder below from dividing by zero.
    if (n <= 0) return 0;
    return RandomSync::CCRANDOM() % n;
}

// Makes no draw itself: count 7 with n 5 gives 2.
int IntConvert::toRandomIndex(int n, int count) {
    if (n <= 0) return 0;
    return count % n;
}

float IntConvert::toRadian(int degrees) { return FloatConvert::toRadian(static_cast<float>(degrees)); }

float IntConvert::toAngle(int radians) { return FloatConvert::toAngle(static_cast<float>(radians)); }
