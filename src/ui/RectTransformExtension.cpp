/*
 * Turns preset names into the numeric anchors and pivots of a RectTransform. Two switch tables
 * hold the values, and SetAnchor and SetPivot look them up and apply them. Coordinates are
 * fractions of a box, with y growing upwards.
 */
#include "ui/RectTransformExtension.h"

#include "host/RectTransform.h"

namespace QuillFrameWork {

using QuillHost::Vector2;

namespace {

// The two anchor corners. Equal corners pin the box to a point; corners that differ on an axis
// make it stretch along that axis.
struct Corners {
    Vector2 min, max;
};

// Left/Center/Right: x 0, 0.5, 1; Top/Middle/Bottom: y 1, 0.5, 0.
bool cornersOf(AnchorPresets preset, Corners& out) {
    switch (preset) {
    case AnchorPresets::TopLeft: out = {{0.f, 1.f}, {0.f, 1.f}}; return true;
    case AnchorPresets::TopCenter: out = {{0.5f, 1.f}, {0.5f, 1.f}}; return true;
    case AnchorPresets::TopRight: out = {{1.f, 1.f}, {1.f, 1.f}}; return true;
    case AnchorPresets::MiddleLeft: out = {{0.f, 0.5f}, {0.f, 0.5f}}; return true;
    case AnchorPresets::MiddleCenter: out = {{0.5f, 0.5f}, {0.5f, 0.5f}}; return true;
    case AnchorPresets::MiddleRight: out = {{1.f, 0.5f}, {1.f, 0.5f}}; return true;
    case AnchorPresets::BottomLeft: out = {{0.f, 0.f}, {0.f, 0.f}}; return true;
    case AnchorPresets::BottonCenter: out = {{0.5f, 0.f}, {0.5f, 0.f}}; return true;
    case AnchorPresets::BottomRight: out = {{1.f, 0.f}, {1.f, 0.f}}; return true;
    // False means out was not written, so the caller must not use it.
    case AnchorPresets::BottomStretch: return false;
    // The vertical presets run y from 0 to 1 at a fixed x: here the corners (0, 0) and (0, 1) span
    // the left edge. The horizontal ones do the same with x.
    case AnchorPresets::VertStretchLeft: out = {{0.f, 0.f}, {0.f, 1.f}}; return true;
    case AnchorPresets::VertStretchRight: out = {{1.f, 0.f}, {1.f, 1.f}}; return true;
    case AnchorPresets::VertStretchCenter: out = {{0.5f, 0.f}, {0.5f, 1.f}}; return true;
    case AnchorPresets::HorStretchTop: out = {{0.f, 1.f}, {1.f, 1.f}}; return true;
    case AnchorPresets::HorStretchMiddle: out = {{0.f, 0.5f}, {1.f, 0.5f}}; return true;
    case AnchorPresets::HorStretchBottom: out = {{0.f, 0.f}, {1.f, 0.f}}; return true;
    case AnchorPresets::StretchAll: out = {{0.f, 0.f}, {1.f, 1.f}}; return true;
    }
    // Reached only by a value outside the enum, which is treated like BottomStretch.
    return false;
}

Vector2 pivotOf(PivotPresets preset) {
    switch (preset) {
    case PivotPresets::TopLeft: return {0.f, 1.f};
    case PivotPresets::TopCenter: return {0.5f, 1.f};
    case PivotPresets::TopRight: return {1.f, 1.f};
    case PivotPresets::MiddleLeft: return {0.f, 0.5f};
    case PivotPresets::MiddleCenter: return {0.5f, 0.5f};
    case PivotPresets::MiddleRight: return {1.f, 0.5f};
    case PivotPresets::BottomLeft: return {0.f, 0.f};
    case PivotPresets::BottomCenter: return {0.5f, 0.f};
    case PivotPresets::BottomRight: return {1.f, 0.f};
    }
    // A value outside the enum falls back to the centre.
    return {0.5f, 0.5f};
}

} // namespace

void RectTransformExtension::SetAnchor(QuillHost::RectTransform& box, AnchorPresets preset, int offsetX, int offsetY) {
    // The offset is applied even when the preset leaves the anchors alone. TopRight with -10, -20
    // gives the position (-10, -20) and both anchors (1, 1).
    box.setAnchoredPosition({static_cast<float>(offsetX), static_cast<float>(offsetY)});
    Corners corners;
    if (cornersOf(preset, corners)) box.setAnchors(corners.min, corners.max);
}

void RectTransformExtension::SetPivot(QuillHost::RectTransform& box, PivotPresets preset) {
    box.setPivot(pivotOf(preset));
}

} // namespace QuillFrameWork
