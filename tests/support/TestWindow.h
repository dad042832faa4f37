/*
 * Records window events in plain public fields that a test can read afterwards. Most overrides
 * note the call and then pass it on to BaseUI, so the framework's own behaviour still runs;
 * OnLoadData and EnterNowBtn just record. Settings read from the template are kept until OnStart
 * applies them.
 */
#pragma once
// A window for the framework tests: its kind comes from its template, its
// buttons are box/btn1..btn4, and it records what the framework calls.
#include "core/GameVocabulary.h"
#include "host/Button.h"
#include "host/FieldReader.h"
#include "host/SceneObject.h"
#include "ui/BaseUI.h"

#include <string>
#include <vector>

namespace QuillTest {

class TestWindow : public QuillFrameWork::BaseUI {
public:
    using EnumCtrlerType = QuillFrameWork::EnumCtrlerType;
    using EnumObjectState = QuillFrameWork::EnumObjectState;
    using EnumUIType = QuillFrameWork::EnumUIType;

    // One list shared by all windows in the process; awake appends to it, so a fixture has to
    // clear it between tests.
    static std::vector<std::string>& createdOrder() {
        static std::vector<std::string> order;
        return order;
    }

    EnumUIType kind = EnumUIType::None;
    int templateFirstBtnID = 1;
    std::vector<EnumObjectState> states;
    std::vector<EnumCtrlerType> keys;
    std::vector<int> entered;
    QuillFrameWork::ValueList params;
    int setUICalls = 0, loadDataCalls = 0, realActiveCalls = 0, reActiveCalls = 0, noCalls = 0;

    EnumUIType GetUIType() const override { return kind; }

    void readFields(QuillHost::FieldReader& fields) override {
        BaseUI::readFields(fields);
        // An unknown kind name falls back to None instead of failing.
        kind = QuillFrameWork::enumFromName<EnumUIType>(fields.text("uiType")).value_or(EnumUIType::None);
        templateFirstBtnID = fields.integer("firstBtnID", 1);
    }

    void SetUI(const QuillFrameWork::ValueList& p) override {
        params = p;
        ++setUICalls;
        BaseUI::SetUI(p);
    }
    void OnStart() override {
        for (int id = 1; id <= 4; ++id)
            if (auto* b = owner().find("box/btn" + std::to_string(id)))
                btnDic[id] = b->getComponent<QuillHost::Button>();
        // The buttons and the first id are set before BaseUI::OnStart so that it can already use
        // them; a button absent from the template is skipped.
        firstBtnID = templateFirstBtnID;
        BaseUI::OnStart();
        UIReady = true;
    }
    void OnLoadData() override { ++loadDataCalls; }
    void CheckBtn(EnumCtrlerType key) override {
        // Noted before the base sees it, so keys that the base ignores are listed too.
        keys.push_back(key);
        BaseUI::CheckBtn(key);
    }
    void EnterNowBtn() override { entered.push_back(NowBtnID); }
    void NoBtnEvent() override {
        ++noCalls;
        BaseUI::NoBtnEvent();
    }
    void RealActiveAction() override {
        ++realActiveCalls;
        BaseUI::RealActiveAction();
    }
    void ReActiveEvent() override {
        ++reActiveCalls;
        BaseUI::ReActiveEvent();
    }

    // Which buttons show their "choice" child, in id order.
    std::vector<int> highlighted() const {
        std::vector<int> out;
        for (int id = 1; id <= 4; ++id)
            if (auto* c = owner().find("box/btn" + std::to_string(id) + "/choice"); c && c->activeSelf())
                out.push_back(id);
        return out;
    }

protected:
    void awake() override {
        createdOrder().push_back(owner().name());
        // Subscribed before BaseUI::awake, so state changes made during that call are recorded as
        // well. Just the new state is kept.
        StateChanged.add(this, [this](BaseUI*, EnumObjectState now, EnumObjectState) { states.push_back(now); });
        BaseUI::awake();
    }
};

} // namespace QuillTest
