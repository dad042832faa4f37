#pragma once
// What the table will look like once a drag has been made and the player
// action it counts has passed: the game's own preview of the drag, then
// what the preview does not show (an item taken into a hand, a card eaten,
// an eye or mouth put on, a visitor gone after the talk), then the lunges
// of the worries whose clocks run out with this action, and the waiting
// cards moving up into the places that were emptied.
#include "tools/SimSession.h"

#include <functional>
#include <optional>

namespace QuillTools {

// A card's record by id, none for an unknown id.
using RecordLookup = std::function<std::optional<CardRecordInfo>(int id)>;

class TableOutlook {
public:
    static TableState after(const TableState& table, const DragOption& drag, const std::optional<DragPreview>& preview,
                            const RecordLookup& records);

    // One counted player action: every worry in a front place counts a
    // round, and those whose clock has run out lunge at the heart (a
    // worry loses a layer by it, the boss does not and starts its clock
    // again). Returns the damage done to the heart.
    static int passAction(TableState& table, const RecordLookup& records);

    // The damage the worries in front would do to the heart if one more
    // player action passed now.
    static int comingLunges(const TableState& table, const RecordLookup& records);

    // The boss lost a layer between the two pictures (and so changes phase).
    static bool bossLosesLayer(const TableState& before, const TableState& after);
    // The boss's phase change: every room card is shot down, and nothing
    // lunges while it runs (its clock keeps counting).
    static void clearRooms(TableState& table);
    // The dealer moves the waiting cards up into empty front places.
    static void moveUp(TableState& table);

    // The held slot of a hand (handL for handL_empty), none for another slot.
    static QuillFrameWork::SlotName heldSlotOf(QuillFrameWork::SlotName hand);
    static bool isFrontSlot(QuillFrameWork::SlotName slot);
};

} // namespace QuillTools
