#pragma once
// Coefficients of the parabola a*x*x + b*x + c.
struct ParabolaData {
    float a = 0.f;
    float b = 0.f;
    float c = 0.f;
    float valueAt(float x) const { return (a * x + b) * x + c; }
};
