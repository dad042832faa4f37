/*
 * Draws one card outside the table on a face borrowed from the pool. start settles the card's
 * numbers, takes the face, builds the skill slips and only then draws, because the drawing reads
 * the slips for the card's text and its life icons. stop undoes this: the slips go first, then the
 * face returns to the pool. Each start needs its stop before the next one, or the slips would
 * double and the first face would be lost to the pool.
 */
#include "battle_screen/CardDisplayObject.h"

#include "battle/CardActiveData.h"
#include "battle/CardParaObject.h"
#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "battle_screen/SkillDisplayObject.h"
#include "data/CardSkillData.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "host/SceneParts.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/CacheManager.h"

#include <algorithm>

using QuillFrameWork::CacheManager;
using QuillFrameWork::CardType;
using QuillFrameWork::CostType;
using QuillHost::SceneObject;
using QuillHost::setActive;

namespace {

constexpr float kRoundHandDegrees = 30.f;
constexpr int kTextLoseSkillNote = 71;
constexpr int kTextLoseLifeNote = 72;

} // namespace

CardDisplayObject::CardDisplayObject() = default;
CardDisplayObject::~CardDisplayObject() = default;

void CardDisplayObject::start() {
    if (!cardData) {
        QuillFrameWork::Debuger::LogError("CardDisplayObject.start without a card record");
        return;
    }
    const QuillFrameWork::CardData& record = *cardData;
    // From here on activeData is set, and the refresh methods use it unchecked. Numbers given by
    // the owner are kept as they are, so a card can be shown hurt or strengthened.
    if (!activeData) {
        // Shown with the record's own numbers when none were given.
        activeData = CardParaObject::createActiveData(record.cardType);
        activeData->init(record.getCurrentPoint(0), record.getCurrentMaxPoint(0), record.getCurrentLife(0),
                         record.getCurrentDef(0));
    }
    // Without a face from the pool the display still runs: the skills are made and the description
    // is written, and only the drawing is skipped.
    if (SceneObject* o = CacheManager::Instance().popCardProto(pt)) {
        cardProto = o->getComponent<CardProto>();
        if (!cardProto) cardProto = o->addComponent<CardProto>();
        cardProto->bindParts();
        cardProto->resetDisplay();
    }
    const auto& data = QuillFrameWork::MainData::Instance();
    // findCardSkillData may give null for a record without that skill; addSkill then adds nothing.
    addSkill(data.findCardSkillData(record.cardSkillID_1_init), record.getCurrentSkill1Value(0),
             record.cardSkill1_isDefault);
    addSkill(data.findCardSkillData(record.cardSkillID_2_init), record.getCurrentSkill2Value(0),
             record.cardSkill2_isDefault);
    if (cardProto) refreshDefaultUI(*cardProto);
    refreshSkillsShowByDefault();
    showTips();
}

// removeSkill shortens the list on each pass, so the loop ends. The pointer to the face is cleared
// because the pool may lend that face to another card.
void CardDisplayObject::stop() {
    while (!skillObjectList.empty()) removeSkill(skillObjectList.back().get());
    if (cardProto) CacheManager::Instance().pushCardProto(&cardProto->owner());
    cardProto = nullptr;
}

SkillDisplayObject* CardDisplayObject::addSkill(const QuillFrameWork::CardSkillData* record, int value,
                                                bool isDefault) {
    if (!record) return nullptr;
    auto skill = BaseObject::create<SkillDisplayObject>();
    skill->cardDisplayObject = this;
    skill->skillData = record;
    skill->value = value;
    skill->cardSkillIsDefault = isDefault;
    SkillDisplayObject* raw = skill.get();
    // The slip joins the list before it starts, so it is already among the card's skills while
    // start runs. The raw pointer stays valid after the move because the list holds the slip by
    // unique_ptr.
    skillObjectList.push_back(std::move(skill));
    raw->start();
    return raw;
}

void CardDisplayObject::removeSkill(SkillDisplayObject* skill) {
    auto it = std::find_if(skillObjectList.begin(), skillObjectList.end(),
                           [skill](const auto& s) { return s.get() == skill; });
    if (it == skillObjectList.end()) return;
    // Ownership leaves the list first, so the slip is no longer found there while it stops; it is
    // destroyed when this method returns. A pointer not in the list is ignored.
    std::unique_ptr<SkillDisplayObject> owned = std::move(*it);
    skillObjectList.erase(it);
    owned->stop();
}

// Expects cardData and activeData, which start ensures. The face comes from a pool and may have
// shown another card, so parts this card does not use are switched off here as well.
void CardDisplayObject::refreshDefaultUI(CardProto& face) {
    const QuillFrameWork::CardData& record = *cardData;
    setActive(face.mainObject, true);
    if (face.reverseSideObject) face.reverseSideObject->owner().setActive(false);
    refreshLifeUI(face);
    refreshDefenceUI(face);
    refreshPointUI(face);
    setActive(face.clockObj, false);
    if (face.pic) face.pic->owner().setLocalScale({1.f, 1.f, 1.f});
    if (face.lightStatePic) face.lightStatePic->owner().setActive(false);
    setActive(face.text_action, false);
    if (face.backPic) {
        face.backPic->owner().setActive(true);
        switch (record.roleBoxUIRes) {
        case 1: face.backPic->setSprite(face.card_back_for_mind); break;
        case 2: face.backPic->setSprite(face.card_back_for_emeny); break;
        case 3: face.backPic->setSprite(face.card_back_for_spc); break;
        default: face.backPic->setSprite(face.card_back); break;
        }
    }
    if (face.cardName) {
        face.cardName->setText(record.cardName());
        face.cardName->setColor(CardProto::nameColorOf(record.cardType));
    }
    if (face.cardTypeName) face.cardTypeName->setText(record.cardTypeName());
    if (face.cardContent) {
        std::string body;
        // Only default skills are written on the face, run together without a separator; tipsText
        // lists all of them.
        for (const auto& skill : skillObjectList)
            if (skill->cardSkillIsDefault) body += skill->skillContentStr();
        face.cardContent->setText(body);
        face.cardContent->owner().setActive(!body.empty());
    }
    // The corner marks are named by the card type's number, so the one whose name equals that
    // number is shown and the others are hidden.
    std::string corner = std::to_string(QuillFrameWork::toInt(record.cardType));
    for (SceneObject* mark : face.typeCorners) mark->setActive(mark->name() == corner);
    face.playAni(record.picRes);
    refreshRoundUI(face);
}

// A point of 0 leaves the number blank for any type. A player with 7 points and a maximum of "10"
// gets "7<size=24>/10</size>"; eyes, mouths, NPCs and empty hands show no number.
void CardDisplayObject::refreshPointUI(CardProto& face) {
    if (!face.cardNum) return;
    int shown = activeData->displayPoint();
    std::string text;
    bool withMaximum = false;
    if (shown != 0) {
        switch (cardData->cardType) {
        case CardType::Player:
        case CardType::Boss:
            text = std::to_string(shown) + "<size=24>/" + cardData->cardPointMax + "</size>";
            withMaximum = true;
            break;
        case CardType::Eye:
        case CardType::Mouth:
        case CardType::NPC:
        case CardType::EmptyHand: break;
        default: text = std::to_string(shown); break;
        }
    }
    face.setPointText(text, withMaximum);
}

// Counts down the rounds left. With actionCount 3 and round 1 the text is 2 and the hand turns to
// (1 - 3) * 30 = -60 degrees. A card without an actionCount hides the clock.
void CardDisplayObject::refreshRoundUI(CardProto& face) {
    int count = cardData->actionCount;
    setActive(face.clockObj, count > 0);
    if (count <= 0) return;
    int round = activeData->round;
    if (face.roundText) face.roundText->setText(std::to_string(count - round));
    if (face.roundPoint)
        face.roundPoint->setLocalEulerAngles({0.f, 0.f, static_cast<float>(round - count) * kRoundHandDegrees});
}

void CardDisplayObject::refreshLifeUI(CardProto& face) {
    CardType type = cardData->cardType;
    auto anySkillCosts = [this](CostType cost) {
        return std::any_of(skillObjectList.begin(), skillObjectList.end(),
                           [cost](const auto& s) { return s->skillData && s->skillData->costType == cost; });
    };
    // Eyes and mouths show life only if one of their skills costs life. An eye that also has a
    // skill without cost hides it again further down.
    bool showGroup = true;
    if (type == CardType::Eye || type == CardType::Mouth) showGroup = anySkillCosts(CostType::LoseLife);
    int life = activeData->lifeObj.displayValue;
    int icons = static_cast<int>(std::min(face.lifeIconList.size(), face.disLifeIconList.size()));
    // The row is as long as the larger of the record's life and the present life, cut to the icons
    // available. With a record of 3, a life of 1 and 5 icons, a is 3: icon 0 is full, 1 and 2 are
    // lost, 3 and 4 are hidden.
    int a = std::min(std::max(cardData->getCurrentLife(0), life), icons);
    for (int i = 0; i < icons; ++i) {
        face.lifeIconList[static_cast<size_t>(i)]->setActive(i < life && i < a);
        face.disLifeIconList[static_cast<size_t>(i)]->setActive(life <= i && i < a);
    }
    if (type == CardType::Eye && anySkillCosts(CostType::None)) showGroup = false;
    setActive(face.lifeIconGroupObject, showGroup);
}

void CardDisplayObject::refreshDefenceUI(CardProto& face) {
    int def = activeData->defenceObj.displayValue;
    setActive(face.defGo, def != 0);
    if (face.defNum) face.defNum->setText(std::to_string(def));
}

void CardDisplayObject::refreshSkillsShowByDefault() {
    for (const auto& skill : skillObjectList) skill->refleshSkillShow();
}

// Gives one line per skill, with a smaller note when the skill costs the skill itself, or costs
// life on a mouth. An eye returns its record's text before the loop.
std::string CardDisplayObject::tipsText() const {
    if (!cardData) return "";
    CardType type = cardData->cardType;
    if (type == CardType::Eye) return cardData->cardContentStr();
    auto& texts = QuillFrameWork::TextLib::Instance();
    std::string out;
    for (const auto& skill : skillObjectList) {
        std::string note;
        CostType cost = skill->skillData ? skill->skillData->costType : CostType::None;
        if (cost == CostType::LoseLife && (type == CardType::Eye || type == CardType::Mouth))
            note = "<size=30>" + texts.GetString(kTextLoseLifeNote) + "</size>";
        else if (cost == CostType::LoseSkill)
            note = "<size=30>" + texts.GetString(kTextLoseSkillNote) + "</size>";
        if (!out.empty()) out += "\n";
        out += "【" + skill->skillNameStr() + "】" + skill->skillContentStr() + note;
    }
    return out;
}

void CardDisplayObject::showTips() {
    if (content) content->setText(tipsText());
}
