#pragma once
// The table's fixed shape: the rows of places, what an area, splash or
// piercing attack aimed at a place reaches, the waiting place behind each
// front place, the "field" of skill targets, the body's places and the body
// cards that refill them.
#include "core/GameVocabulary.h"

#include <map>
#include <set>
#include <vector>

class SlotTopology {
public:
    using SlotName = QuillFrameWork::SlotName;
    using SlotList = std::vector<SlotName>;

    // Rows of places; rows with several places are re-centred.
    static const std::vector<SlotList>& TableSlotNames();
    // What an area, splash or piercing attack aimed at a place reaches, in
    // order. A place that is not a key reaches nothing beyond itself.
    static const std::map<SlotName, SlotList>& slotNamesByAoe();
    static const std::map<SlotName, SlotList>& slotNamesBySplash();
    static const std::map<SlotName, SlotList>& slotNamesByPuncture();
    // Waiting place to front place, and back.
    static const std::map<SlotName, SlotName>& slotNameByNext();
    static const std::map<SlotName, SlotName>& slotNameByPre();
    // The "field" of skill targets.
    static const SlotList& FieldSlotName();
    static const std::set<SlotName>& PlayerSlotNames();

    static constexpr int default_handL_cardID = 21;
    static constexpr int default_handR_cardID = 22;
    static constexpr int default_eyeL_cardID = 5001;
    static constexpr int default_eyeR_cardID = 5001;
    static constexpr int default_mouth_cardID = 6001;
};
