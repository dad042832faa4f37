#pragma once
// A buff as its card sees it: started when attached, stopped when removed,
// and dropped by the card once it reports isOver. The buff classes derive
// from this.
#include "core/BaseObject.h"
#include "core/Value.h"

class CardObject;

class CardBuff : public BaseObject {
public:
    CardObject* cardObject = nullptr;
    QuillFrameWork::ValueMap config;
    bool isOver = false;
};
