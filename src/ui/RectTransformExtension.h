#pragma once
// Anchor and pivot presets for interface boxes, by name instead of numbers.
#include "core/EnumTable.h"

namespace QuillHost {
class RectTransform;
}

namespace QuillFrameWork {

QUILL_ENUM(AnchorPresets,
           TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
           BottomLeft = 6, BottonCenter = 7, BottomRight = 8, BottomStretch = 9, VertStretchLeft = 10,
           VertStretchRight = 11, VertStretchCenter = 12, HorStretchTop = 13, HorStretchMiddle = 14,
           HorStretchBottom = 15, StretchAll = 16)

QUILL_ENUM(PivotPresets,
           TopLeft = 0, TopCenter = 1, TopRight = 2, MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
           BottomLeft = 6, BottomCenter = 7, BottomRight = 8)

class RectTransformExtension {
public:
    // Sets the anchored position to the offset, then both anchor corners.
    // BottomStretch leaves the anchors as they are.
    static void SetAnchor(QuillHost::RectTransform& box, AnchorPresets preset, int offsetX = 0, int offsetY = 0);
    static void SetPivot(QuillHost::RectTransform& box, PivotPresets preset);
};

} // namespace QuillFrameWork
