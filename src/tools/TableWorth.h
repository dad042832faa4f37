#pragma once
// What a table picture is worth to the player, in points of the heart:
// the heart itself (more when it is low, much less when the worries in
// front are about to finish it), minus what the worries on the table will
// still cost it, plus the damage the tools in hand can still take off
// them, the heals still lying on the table, and the eyes, mouth and
// keepsake that do something.
#include "tools/TableOutlook.h"

namespace QuillTools {

class TableWorth {
public:
    // The worth of a picture whose heart is gone.
    static constexpr double kLost = -1e6;

    explicit TableWorth(RecordLookup records) : records_(std::move(records)) {}

    double of(const TableState& table) const;
    // What taking the offered card adds to the picture.
    double ofOffer(const TableState& table, const CardRecordInfo& offer) const;

    // The heart at point of maxPoint, with coming damage due after the next action.
    static double heartWorth(int point, int maxPoint, int coming);
    // The damage a tool can still take off the worries.
    static double toolWorth(int point, int uses);
    // What a skill of an eye, mouth or keepsake can still do with life uses left.
    static double skillWorth(const SkillRecordInfo& skill, int life);

private:
    double cardWorth(QuillFrameWork::SlotName slot, const CardState& card) const;
    double faceWorth(int id, int life) const;
    int recordPoint(int id) const;

    RecordLookup records_;
};

} // namespace QuillTools
