// The display-only card of the card choice and the debug console: a face
// drawn from a record and its numbers, skill slips and the description.
#include "support/ViewTestHost.h"
#include "presentation/CacheManager.h"
#include "support/TempResourceRoot.h"

#include "battle/CardViewComponents.h"
#include "battle_screen/BattleScreenRegistration.h"
#include "core/TextFormat.h"

#include "battle/CardActiveData.h"
#include "battle/CardParaObject.h"
#include "battle_screen/CardDisplayObject.h"
#include "card_view/CardProto.h"
#include "card_view/CardReverseSideObject.h"
#include "battle_screen/SkillDisplayObject.h"
#include "battle/CardViewComponents.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "core/RandomSync.h"
#include "host/Image.h"
#include "host/Text.h"

#include <cstdlib>
#include <filesystem>

using QuillFrameWork::CacheManager;
using QuillFrameWork::CardData;
using QuillFrameWork::CardSkillData;
using QuillFrameWork::CardType;
using QuillFrameWork::CostType;
using QuillFrameWork::MainData;
using QuillFrameWork::TextLib;
using QuillHost::SceneObject;
namespace fs = std::filesystem;

namespace {

constexpr int kBiteSkill = 9101;   // default, no name
constexpr int kComboSkill = 9102;  // named "连击{0}", used up when fired
constexpr int kStareSkill = 9103;  // costs a life
constexpr int kFreeSkill = 9104;   // costs nothing

// Every test goes through the same path: a record from monster(), changed where the case needs it,
// is given to show(), which starts a display, and the test then reads the face in cardProto and
// the text in content. The skills and texts behind those records are rows the constructor writes
// itself.
class CardDisplayObjectTest : public ViewTestHost {
protected:
    CardDisplayObjectTest() {
        registerCardViewComponents();
        // Templates from the shipped resources, tables from the good fixtures.
        QuillHost::Resources::instance().setRoot(root_.path().string());
        // Has to come before the rows below are written: it destroys MainData, and skills stored
        // earlier would go with it.
        forgetData();
        auto& texts = TextLib::Instance().dicOpenStrCSVs[QuillFrameWork::EnumStrCsvType::UIText];
        // Texts 71 and 72 are the cost notes. The tests expect 71 behind the description of a
        // LoseSkill skill and 72 behind that of a LoseLife skill, each inside a size tag of 30.
        texts[71] = "用后消失";
        texts[72] = "失去一命";
        texts[9001] = "纸怪";
        texts[9002] = "眼睛看见一切";
        // The name's {0} takes the value as a Roman numeral, while {value} in the descriptions
        // takes plain digits. Text 9012 holds {value} twice, so replacing just the first one would
        // fail.
        texts[9011] = "连击{0}";
        texts[9012] = "造成{value}点，再{value}点";
        texts[9013] = "咬人{value}次";
        texts[9014] = "凝视";
        texts[9015] = "看穿";
        auto& data = MainData::Instance();
        // Name id 0 leaves the name empty, which the full description shows as a bare 【】.
        data.cardSkillDatas[kBiteSkill] = skill(kBiteSkill, 0, 9013, CostType::None);
        data.cardSkillDatas[kComboSkill] = skill(kComboSkill, 9011, 9012, CostType::LoseSkill);
        data.cardSkillDatas[kStareSkill] = skill(kStareSkill, 9014, 9015, CostType::LoseLife);
        // Shares both texts with kStareSkill and differs only in cost, so a changed expectation
        // between the two can come from nothing but the cost.
        data.cardSkillDatas[kFreeSkill] = skill(kFreeSkill, 9014, 9015, CostType::None);
        // A fixed seed gives each test the same random sequence, so a failure can be repeated.
        RandomSync::seed(7);
        // pt becomes the parent of the card face. content is a text outside the card, which
        // receives the full description of the skills or of the record.
        pt = host.createObject("pt", root);
        content = host.createObject("content", root)->addComponent<QuillHost::Text>();
    }
    // The body runs before the members and the base class are destroyed, so the pools are dropped
    // while the objects in them still have their host.
    ~CardDisplayObjectTest() override {
        forgetData();
        // Pooled objects belong to this host; the next test gets fresh pools.
        QuillFrameWork::CacheManager::DestroyInstance();
    }
    // Run at both ends of a test, so rows left by an earlier test cannot be seen here and this
    // test's rows do not outlive it.
    static void forgetData() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        TextLib::Instance().ReleaseCSVs();
        MainData::DestroyInstance();
    }
    // Sets just the four fields these tests depend on; the rest keep the defaults of
    // CardSkillData.
    static CardSkillData skill(int id, int nameId, int contentId, CostType cost) {
        CardSkillData s;
        s.id = id;
        s.skillNameId = nameId;
        s.skillContentStrId = contentId;
        s.costType = cost;
        return s;
    }
    // The base record the cases modify: point 5, life 3, defence 2, a count of 3, a default skill
    // with value 3 and a named skill with value 2. It is returned by value, so a case may change
    // its copy freely.
    static CardData monster() {
        CardData c;
        c.id = 9000;
        c.cardNameId = 9001;
        c.cardType = CardType::Monster;
        c.roleBoxUIRes = 2;
        c.picRes = "monster_blob";
        // A string of its own beside the numeric lists; Player and Boss cards print it after the
        // slash.
        c.cardPointMax = "5";
        c.cardPointList = {5};
        c.cardPointMaxList = {5};
        c.cardLifeList = {3};
        c.cardDefList = {2};
        c.actionCount = 3;
        c.cardSkillID_1_init = kBiteSkill;
        c.cardSkillValue1List = {3};
        c.cardSkill1_isDefault = true;
        c.cardSkillID_2_init = kComboSkill;
        c.cardSkillValue2List = {2};
        return c;
    }
    // The fields are filled first and start() comes last, since it builds the face from them. The
    // point is passed to init twice, so a different maximum on the face, such as the 12 in "7/12",
    // must come from the record. The caller owns the display and calls stop() when the face and
    // slips should go back to their pools.
    std::unique_ptr<CardDisplayObject> show(const CardData& record, int point, int life, int def) {
        auto d = BaseObject::create<CardDisplayObject>();
        d->cardData = record;
        // The kind of live data follows the record's card type, so a case has to set cardType
        // before calling show().
        d->activeData = CardParaObject::createActiveData(record.cardType);
        d->activeData->init(point, point, life, def);
        d->pt = pt;
        d->content = content;
        d->start();
        return d;
    }
    // Reads at most n entries and stops at the end of a shorter list. A list that is too short
    // then gives a shorter vector and fails the comparison instead of being read past its end.
    static std::vector<bool> shown(const std::vector<SceneObject*>& list, size_t n) {
        std::vector<bool> out;
        for (size_t i = 0; i < n && i < list.size(); ++i) out.push_back(list[i]->activeSelf());
        return out;
    }

    // Initialised before the constructor body, which needs its path, and destroyed after the
    // destructor body has dropped data and pools.
    TempResourceRoot root_{"views", fs::path(QUILL_TEST_FIXTURES) / "data" / "good" / "Data"};
    SceneObject* pt = nullptr;
    QuillHost::Text* content = nullptr;
};

TEST_F(CardDisplayObjectTest, MonsterFaceShowsRecordAndNumbers) {
    auto d = show(monster(), 5, 2, 2);
    CardProto* f = d->cardProto;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->owner().parent(), pt);
    EXPECT_TRUE(f->mainObject->activeSelf());
    EXPECT_FALSE(f->reverseSideObject->owner().activeSelf());
    EXPECT_EQ(f->cardName->text(), "纸怪");
    EXPECT_EQ(f->cardName->color(), CardProto::nameColor_Danger);
    EXPECT_EQ(f->backPic->sprite(), f->card_back_for_emeny);
    EXPECT_EQ(f->cardNum->text(), "5");
    EXPECT_TRUE(f->defGo->activeSelf());
    EXPECT_EQ(f->defNum->text(), "2");
    // Record life 3, current 2: two life notches, one lost, the rest hidden.
    EXPECT_EQ(shown(f->lifeIconList, 4), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(shown(f->disLifeIconList, 4), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(f->lifeIconGroupObject->activeSelf());
    EXPECT_TRUE(f->clockObj->activeSelf());
    EXPECT_EQ(f->roundText->text(), "3");
    // A quarter turn, where a clock hand stands for the 3 shown in roundText.
    EXPECT_FLOAT_EQ(f->roundPoint->localEulerAngles().z, -90.f);
    // Checks both directions: a corner named "1" must be on and every other corner off.
    for (SceneObject* corner : f->typeCorners) EXPECT_EQ(corner->activeSelf(), corner->name() == "1");
    EXPECT_TRUE(f->cardContent->owner().activeSelf());
    // The default skill is written on the card itself, with its value 3 put into text 9013.
    EXPECT_EQ(f->cardContent->text(), "咬人3次");
    EXPECT_FALSE(f->lightStatePic->owner().activeSelf());
    EXPECT_FALSE(f->text_action->activeSelf());
    EXPECT_EQ(f->picAniName, "monster_blob");
}

TEST_F(CardDisplayObjectTest, SkillsGetRomanNumeralsReplacedTextsAndOneSlip) {
    auto d = show(monster(), 5, 3, 0);
    // Must hold before the next line indexes the second entry. The list keeps the record's order,
    // skill 1 and then skill 2.
    ASSERT_EQ(d->skillObjectList.size(), 2u);
    SkillDisplayObject* combo = d->skillObjectList[1].get();
    // Value 2 is traced through three texts: the numeral Ⅱ alone, the numeral in the name, and the
    // digit 2 at both places of the description.
    EXPECT_EQ(combo->valueStr(), "Ⅱ");
    EXPECT_EQ(combo->skillNameStr(), "连击Ⅱ");
    EXPECT_EQ(combo->skillContentStr(), "造成2点，再2点");
    EXPECT_TRUE(combo->isShowName());
    EXPECT_FALSE(d->skillObjectList[0]->isShowName()) << "a default skill shows no slip";
    EXPECT_TRUE(d->skillObjectList[0]->eftNameGos.empty());
    ASSERT_EQ(combo->eftNameGos.size(), 1u);
    SceneObject* slip = combo->eftNameGos.begin()->second;
    EXPECT_EQ(slip->parent(), d->cardProto->eftNamesPt);
    EXPECT_EQ(slip->find("Name")->getComponent<QuillHost::Text>()->text(), "连击Ⅱ");
    EXPECT_FALSE(slip->find("Name/time_out")->activeSelf());
    EXPECT_LE(std::abs(slip->localEulerAngles().z), 15.f);
    EXPECT_FALSE(d->cardProto->defGo->activeSelf()) << "no defence, no badge";

    // One line per skill in record order. The unnamed default skill keeps its empty brackets, and
    // just the second line carries a cost note, because kBiteSkill has no cost.
    EXPECT_EQ(content->text(), "【】咬人3次\n【连击Ⅱ】造成2点，再2点<size=30>用后消失</size>");
}

// Both ends of the range are tried along with the values just outside it; 0, 11 and negative
// numbers give an empty string, not a fallback to digits.
TEST_F(CardDisplayObjectTest, RomanNumeralsOnlyFromOneToTen) {
    const std::vector<std::pair<int, std::string>> cases{{0, ""}, {1, "Ⅰ"}, {4, "Ⅳ"}, {9, "Ⅸ"}, {10, "Ⅹ"},
                                                         {11, ""}, {-3, ""}};
    for (auto& [value, numeral] : cases) EXPECT_EQ(QuillFrameWork::romanNumeral(value), numeral) << value;
}

// Player and Boss show point and maximum, weapon and drug the bare point, and the other kinds
// listed with 7 show nothing. A monster at point 0 is blank as well, although the same kind shows
// "5" in the first test.
TEST_F(CardDisplayObjectTest, PointTextByKind) {
    struct Case {
        CardType type;
        int point;
        std::string text;
    };
    const std::vector<Case> cases{
        {CardType::Player, 7, "7<size=24>/12</size>"}, {CardType::Boss, 7, "7<size=24>/12</size>"},
        {CardType::Weapon_F, 7, "7"},  {CardType::Drug, 4, "4"},    {CardType::Eye, 7, ""},
        {CardType::Mouth, 7, ""},      {CardType::NPC, 7, ""},      {CardType::EmptyHand, 7, ""},
        {CardType::Monster, 0, ""},
    };
    for (const Case& c : cases) {
        CardData record = monster();
        record.cardType = c.type;
        record.cardPointMax = "12";
        auto d = show(record, c.point, 1, 0);
        EXPECT_EQ(d->cardProto->cardNum->text(), c.text) << QuillFrameWork::enumName(c.type);
        // Returns the face to its pool, so the next case is drawn on a used one. The Eye case, for
        // instance, expects an empty text right after the Drug case wrote "4".
        d->stop();
    }
}

TEST_F(CardDisplayObjectTest, EyeShowsItsRecordTextAndLifeOnlyWhenASkillCostsLife) {
    CardData eye = monster();
    eye.cardType = CardType::Eye;
    eye.cardContentStrId = 9002;
    // A count of 0 hides the clock, which the monster record with 3 shows.
    eye.actionCount = 0;
    eye.cardSkillID_1_init = kStareSkill;
    eye.cardSkill1_isDefault = false;
    eye.cardSkillID_2_init = 0;
    auto d = show(eye, 1, 2, 0);
    EXPECT_EQ(content->text(), "眼睛看见一切");
    EXPECT_TRUE(d->cardProto->lifeIconGroupObject->activeSelf());
    EXPECT_FALSE(d->cardProto->clockObj->activeSelf());
    d->stop();

    eye.cardSkillID_2_init = kFreeSkill;
    // show() finishes before the assignment destroys the old display, so the stop() above is what
    // frees the old face for this one.
    d = show(eye, 1, 2, 0);
    EXPECT_FALSE(d->cardProto->lifeIconGroupObject->activeSelf()) << "an eye with a free skill hides its life";
    d->stop();

    // The copy still carries text id 9002, yet a mouth is expected to show its skill's
    // description: the record text is used for the eye and not for the mouth.
    CardData mouth = eye;
    mouth.cardType = CardType::Mouth;
    mouth.cardSkillID_1_init = kFreeSkill;
    mouth.cardSkillID_2_init = 0;
    d = show(mouth, 1, 2, 0);
    EXPECT_FALSE(d->cardProto->lifeIconGroupObject->activeSelf());
    EXPECT_EQ(content->text(), "【凝视】看穿");
    d->stop();

    // Swapping the free skill for the one that costs a life changes two things at once: the life
    // icons appear and the cost note is added to the same description.
    mouth.cardSkillID_1_init = kStareSkill;
    d = show(mouth, 1, 2, 0);
    EXPECT_TRUE(d->cardProto->lifeIconGroupObject->activeSelf());
    EXPECT_EQ(content->text(), "【凝视】看穿<size=30>失去一命</size>");
}

TEST_F(CardDisplayObjectTest, FramePictureByRoleBox) {
    // Pointers to members let each expected sprite be read from the very face under test. Boxes 1
    // to 3 have a frame of their own; 0, 4 and 5 fall back to card_back.
    const std::vector<std::pair<int, std::string CardProto::*>> cases{
        {0, &CardProto::card_back},          {1, &CardProto::card_back_for_mind},
        {2, &CardProto::card_back_for_emeny}, {3, &CardProto::card_back_for_spc},
        {4, &CardProto::card_back},          {5, &CardProto::card_back}};
    for (auto& [box, sprite] : cases) {
        CardData record = monster();
        record.roleBoxUIRes = box;
        auto d = show(record, 1, 1, 0);
        EXPECT_EQ(d->cardProto->backPic->sprite(), (*d->cardProto).*sprite) << box;
        d->stop();
    }
}

TEST_F(CardDisplayObjectTest, MissingSkillRecordsAreSkippedAndStopReturnsEverything) {
    CardData record = monster();
    // An id with no row in cardSkillDatas. Its entry is left out rather than kept as a gap, so the
    // combo skill moves up to index 0.
    record.cardSkillID_1_init = 123456;
    auto d = show(record, 1, 1, 0);
    ASSERT_EQ(d->skillObjectList.size(), 1u);
    EXPECT_EQ(d->skillObjectList[0]->skillData->id, kComboSkill);
    d->stop();
    EXPECT_TRUE(d->skillObjectList.empty());
    EXPECT_EQ(d->cardProto, nullptr);
    // Exact counts work because every test starts with fresh pools. One face was made, and one
    // slip, for the combo skill.
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), 1);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex), 1);
    // Shown again, the pooled face and slip are used.
    auto again = show(record, 1, 1, 0);
    // A drop from 1 to 0 proves reuse; a newly built face would have left the pooled one where it
    // was.
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::CardProtoIndex), 0);
    EXPECT_EQ(CacheManager::Instance().pooledCount(CacheManager::SkillProtoIndex), 0);
    again->stop();
}

} // namespace

namespace {

// The popups make their card displays by class name.
TEST_F(CardDisplayObjectTest, MadeByClassName) {
    registerCardViewClasses();
    // Registering a second time must do no harm, and the class must still be found by name
    // afterwards.
    registerCardViewClasses();
    auto d = QuillFrameWork::DataUtils::Instance().getActivator<CardDisplayObject>("CardDisplayObject");
    ASSERT_NE(d, nullptr);
    // activeData is left unset on purpose, unlike in show(), so start() has to take the numbers
    // from the record.
    d->cardData = monster();
    d->pt = pt;
    d->content = content;
    d->start();
    ASSERT_NE(d->cardProto, nullptr);
    EXPECT_EQ(d->cardProto->cardNum->text(), "5") << "numbers from the record when none are given";
    d->stop();
}

} // namespace

// Only the card type differs from the monster, whose name is drawn in nameColor_Danger. The frame
// number stays 2, so the lighter colour is chosen by type and not by frame.
TEST_F(CardDisplayObjectTest, ABossNameIsLetteredLightForItsBlackCard) {
    CardData boss = monster();
    boss.cardType = CardType::Boss;
    auto d = show(boss, 6, 3, 1);
    ASSERT_NE(d->cardProto, nullptr);
    EXPECT_EQ(d->cardProto->cardName->color(), CardProto::nameColor_OnDark);
}
