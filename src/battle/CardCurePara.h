#pragma once
// One heal: who heals whom and by how much.
#include <functional>

class CardObject;

class CardCurePara {
public:
    CardObject* sourceObject = nullptr;
    CardObject* targetObject = nullptr;
    int point = 0;
    std::function<void()> aniCallBack;

    void runAniCallBack() {
        if (!aniCallBack) return;
        auto callback = std::move(aniCallBack);
        aniCallBack = nullptr;
        callback();
    }
};
