#pragma once
// The base of every skill on a table card. A skill is built from one skill
// record: its condition (built by name, "CardConditionObject" + trigger type)
// wakes it; one firing closes the table lock under the skill's key, resolves
// where the effect lands, applies the effect of the skill class
// ("CardSkillObject" + effect type) and pays the cost when the effect
// reports completion. Every firing has a preview twin that works on the
// cards' preview numbers only.
//
// The two eyes share their skills: the left eye fires and charges the right
// eye's copy of the same skill; the right eye never applies an effect.
#include "battle/CardSkill.h"
#include "core/GameVocabulary.h"
#include "skills/CardSkillActiveData.h"
#include "skills/SkillPara.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QuillHost {
class SceneObject;
}
class CardBaseConditionObject;
class CardProto;
class MainCardProto;
class TableSlots;

class CardBaseSkillObject : public CardSkill {
public:
    using Callback = std::function<void()>;
    using SlotName = QuillFrameWork::SlotName;
    using CardEventType = QuillFrameWork::CardEventType;

    CardBaseSkillObject();
    ~CardBaseSkillObject() override;

    // --- fields ------------------------------------------------------------------
    // The name label on each face of the card.
    std::map<CardProto*, QuillHost::SceneObject*> eftNameGos;
    CardSkillActiveData previewActiveData;
    CardSkillActiveData activeData;
    std::unique_ptr<CardBaseConditionObject> conditionObject;

    // --- properties -----------------------------------------------------------------
    int value() const override { return activeData.value; }
    void setValue(int v) override { activeData.value = v; }
    int life() const { return activeData.life(); }
    void setLife(int v) { activeData.setLife(v); }
    // "Ⅰ".."Ⅹ" for 1 to 10, "" otherwise.
    std::string valueStr() const;
    std::string skillNameStr() const override;
    std::string skillContentStr() const override;
    bool isShowName() const override;
    QuillHost::SceneObject* nameLabelOn(const CardProto* face) const override {
        auto it = eftNameGos.find(const_cast<CardProto*>(face));
        return it == eftNameGos.end() ? nullptr : it->second;
    }

    // --- lifecycle ----------------------------------------------------------------------
    void start() override;
    void update(float dt) override;
    void stop() override;

    void refreshPreviewData() override;
    void stopPreview() {}
    CardEventType getCardEventType(CardObject* targetObj) override;

    // --- firing ------------------------------------------------------------------------
    // One firing; the caller has tested the condition.
    void triggerSkill(CardObject* sourceObject, CardObject* targetObject, Callback callBack, SkillPara para = {});
    void triggerSkillByPreview(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                               SkillPara para = {});
    // The skills of the list one after the other (own card as source, target
    // as target), consuming the list; then callBack. Called on the first.
    void triggerSkill(std::vector<CardSkill*> skillObjList, CardObject* targetObj, Callback callBack) override;
    void triggerSkillByPreview(std::vector<CardSkill*> skillObjList, CardObject* targetObj, Callback callBack) override;

    // Pays the cost and releases the lock key; ends the skill when spent.
    void setSkillLiveBySkillOver();
    void setSkillLiveBySkillOverByPreview();

    // --- the effect, overridden by the skill classes ----------------------------------
    // Each runs callBack exactly once (the base only runs it).
    virtual void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara para);
    virtual void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para);
    void reloadData(const QuillFrameWork::CardSkillData& data) override;
    virtual void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                    SkillPara para);
    virtual void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para);

    // --- labels and effect views ----------------------------------------------------------
    void startDisplay();
    void stopDisplay();
    void refleshSkillShow() override;
    void triggerEffectAni();
    void MainCardProtoOnAddCardProtoAction(CardProto* face);
    void MainCardProtoOnRemoveCardProtoAction(CardProto* face);

    std::string typeName() const override { return "CardBaseSkillObject"; }

protected:
    TableSlots* tableSlots() const;
    // The table card in a slot, or none.
    CardObject* cardIn(SlotName slot) const;
    // The cards that Near or Field reach: occupied, not the skill's own
    // place, of an accepted kind, in list order.
    std::vector<CardObject*> filteredTargets(const std::vector<SlotName>& slots) const;
    std::vector<SlotName> nearSlots() const;

private:
    void startPreview();
    void createCondition();
    void runStay() {}
    void runOver() { isOver = true; }
    bool isSpentByCost() const;
    // The right eye's copy of this skill when this card is the left eye.
    CardBaseSkillObject* mirroredRightEyeSkill() const;
    void dispatch(bool preview, CardObject* sourceObject, CardObject* targetObject, Callback done, SkillPara para);
    void fireEach(const std::vector<CardObject*>& cards, Callback done, SkillPara para, bool preview);
    static void fireList(std::shared_ptr<std::vector<CardSkill*>> list, CardObject* target, Callback callBack,
                         bool preview);

    void showEffectViews(CardProto* face, bool show);
    void takeLabel(CardProto* face);

    MainCardProto* subscribedView_ = nullptr;
    bool started_ = false;
    bool stopped_ = false;
};
