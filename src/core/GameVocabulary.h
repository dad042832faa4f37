#pragma once
// The shared enumerations and state numbers of the game. The numbers are
// stored in tables and saves and compared numerically, so they never change;
// gaps in the numbering are deliberate.
#include "core/EnumTable.h"

#include <array>
#include <cstdint>

namespace QuillFrameWork {

// Places on the battle table; at most one card per slot.
QUILL_ENUM(SlotName,
           none = 0, handL_empty = 1, handR_empty = 2, handL = 3, heart = 4, handR = 5,
           eyeL = 6, eyeR = 7, mouth = 8, boss = 9,
           room1 = 10, room11 = 11, room2 = 20, room21 = 21, room3 = 30, room31 = 31,
           extra = 999)

// The kind of a card; selects the card's class.
QUILL_ENUM(CardType,
           Enyone = -1, Player = 0, Monster = 1, Weapon_F = 2, Chest = 3, Drug = 4, Eye = 5,
           Mouth = 6, NPC = 7, EmptyHand = 8, Extra = 9, Boss = 10, Max = 11)

// What happens when one card is dragged onto another.
QUILL_ENUM(CardEventType,
           None = 0, Catch = 1, SkillEvent = 2, Atk = 3, BeAtked = 4, Heal = 5, Destory = 6,
           NPC = 7, ChangeWeapon = 8, EquipMouth = 9, EquipEyes = 10)

// Trigger condition of a skill. Condition classes also exist for numbers
// without a name here (7 to 10, 18, 19), so tables store the number.
QUILL_ENUM(SkillConditionType,
           None = 0, Drag_instead = 1, Drag_add = 2, ByDeal = 3, AnyDeal = 4, AnyBeKilled = 5,
           AnyByEat = 6, DoAtk = 11, DoHurt = 12, DoKill = 13, ByAtk = 14, ByHurt = 15,
           BeforeByKill = 16, ByKill = 17, HeartBeAtked = 21, HeartChange = 22, GetPrice = 23,
           AnyCardHurt = 24, AnyAction = 99)

QUILL_ENUM(EffectTarget,
           None = 0, Self = 1, Target = 2, Source = 3, InHand = 4, Heart = 5, Near = 6, Boss = 7,
           Field = 8)

QUILL_ENUM(CostType, None = 0, LoseLife = 1, LoseSkill = 2)

QUILL_ENUM(LanguageType, none = -1, CH = 0, EN = 1)

QUILL_ENUM(SaveID, AutoSave = 0, Save1 = 1, Save2 = 2, Save3 = 3, BookSave = 4, Config = 5)

QUILL_ENUM(EnumParmCsvType,
           ConfigInit = 0, DeskParm = 1, CardParm = 2, CardEventParm = 3, CardSkillParm = 4,
           TalkingParm = 5, SightParm = 6, PostProcessParm = 7, LootParm = 8, BossParm = 9)

QUILL_ENUM(EnumStrCsvType, UIText = 0)

QUILL_ENUM(EnumUIType,
           None = -1, StartUI = 0, ChoiceLevelUI = 1, ChallengePopupUI = 2, PopupUI = 3,
           SystemUI = 4, ConfigUI = 5, PopupUI_ChoiceCard = 6, BlackMask = 7, FightUI = 8,
           ComeSoonUI = 9, PopupUI_Debug = 10, LoginUI = 11, LoginFailure_SDK = 12)

QUILL_ENUM(EnumObjectState,
           None = 0, Initial = 1, Loading = 2, Ready = 3, Disabled = 4, Closing = 5)

QUILL_ENUM(EnumTouchEventType,
           OnClick = 0, OnDoubleClick = 1, OnDown = 2, OnUp = 3, OnEnter = 4, OnExit = 5,
           OnSelect = 6, OnUpdateSelect = 7, OnDeSelect = 8, OnDrag = 9, OnDragEnd = 10,
           OnDrop = 11, OnScroll = 12, OnMove = 13)

QUILL_ENUM(UI_pt_ShowType, None = 0, Normal = 1, Left = 2, Right = 3)

QUILL_ENUM(EnumCtrlerType,
           None = 0, Yes = 1, No = 2, Fire3 = 3, MouseL = 4, Up = 5, Down = 6, Left = 7, Right = 8)

QUILL_ENUM(EnumStoryPageType,
           Unkown = 0, Start = 1, TextPage = 2, SpeakPage = 3, CardPage = 4, CheckPage = 5,
           BtnsPage = 6, EventPage = 7)

QUILL_ENUM(EnumInboxType, None = 0, Text = 1, Speak = 2)

QUILL_ENUM(EnumMusicType,
           None = 0, Place_Happiness = 1, Place_Memory = 2, Place_Relieved = 3, Place_Secret = 4,
           Place_Strange = 5, Event_Memory = 6, Event_Relieved = 7, Event_Sad = 8,
           Fight_Normal = 9, Fight_Hard = 10, Fight_Running = 11, Fight_Strange = 12,
           Fight_FateEnjoy = 13, StartView = 21, Think = 22, Fight = 23)

// Interface sounds 1 to 6, battle sounds 2001 to 2021, ambience 4001 to 4007.
QUILL_ENUM(EnumSoundType,
           None = 0, UI_Open = 1, UI_pause = 2, UI_paper = 3, UI_touch = 4,
           A_level_completed = 5, A_level_game_over = 6,
           B_Cry = 2001, B_Hurt = 2002, B_Heal = 2003, B_Eat = 2004, B_heart_beating = 2005,
           B_deal_card = 2006, B_check_card = 2007, B_get_drag = 2008, B_get_item = 2009,
           B_hit_table = 2010, B_yell = 2011, B_keyboard_click = 2012, B_mind_logic = 2013,
           B_mind_secret = 2014, B_mind_action = 2015, B_whisper = 2016, B_boss_init = 2017,
           B_precard = 2018, F_block_metal_heavy = 2019, F_kill = 2020,
           F_hurt_spear_stab = 2021,
           W_forest_sound = 4001, W_rain_indoor_sound = 4002, W_rain_outdoor_sound = 4003,
           W_sea_wind = 4004, B_tired_breath = 4005, W_press_hum = 4006, W_clock_tick = 4007)

// Floating texts come in three sets (no suffix, _chf, _en), each in the order
// Block, BlockBackHurt, Hurt, Dead, MyHurt, MyDead.
QUILL_ENUM(EfxType,
           LittleBlood = 0, MIdBlood = 1, StabBlood1 = 2, StabBlood2 = 3, StabBlood5s = 4,
           BlockText = 5, BlockBackHurtText = 6, HurtText = 7, DeadText = 8, MyHurtText = 9,
           MyDeadText = 10, BreakBlockText = 11,
           BlockText_chf = 12, BlockBackHurtText_chf = 13, HurtText_chf = 14, DeadText_chf = 15,
           MyHurtText_chf = 16, MyDeadText_chf = 17,
           BlockText_en = 18, BlockBackHurtText_en = 19, HurtText_en = 20, DeadText_en = 21,
           MyHurtText_en = 22, MyDeadText_en = 23,
           ChainLightning = 24)

} // namespace QuillFrameWork

// Several kinds may apply to one attack.
QUILL_ENUM(CardAtkType, Single = 0, Aoe = 1, Splash = 2, Puncture = 3)

// How a card came onto the table; selects the entering animation.
QUILL_ENUM(CardBirthType, Normal = 0, Transform = 1, BossDrop = 2, DropForce = 3, BossBirth = 4)

QUILL_ENUM(CardDeathType, Normal = 0, Transform = 1, Clear = 2)

QUILL_ENUM(CardEquipState, None = 0, HasEquip = 1)

QUILL_ENUM(BattleResult, None = 0, Fail = 1, Success = 2)

QUILL_ENUM(PostProcessType, HP = 0, GhostTalk = 1, Color_Temper = 2)

QUILL_ENUM(ChannelSkdInitState, None = 0, Init = 1, Success = 2, Fail = 3)

QUILL_ENUM(ChannelSkdLoginState, None = 0, Login = 1, Success = 2, Fail = 3, Logout = 4)

// QueueActionObject::State; `Start` is never stored (setting it stores `Stay`).
QUILL_ENUM(QueueActionObjectState, None = 0, Wait = 1, Start = 2, Stay = 3, Over = 4)

// CardActQueueObject::State.
QUILL_ENUM(CardActQueueObjectState, None = 0, Prepare = 1, Stay = 2, Over = 3)

// State numbers of the state machines, one set per owner class.

struct GameStartStatus {
    static constexpr int None = 0;
    static constexpr int Prepare = 1;
    static constexpr int Ready = 10;
    static constexpr int PrepareSdk = 11;
    static constexpr int SDKInitFail = 12;
    static constexpr int SDKLogin = 13;
    static constexpr int SDKLoginFail = 14;
    static constexpr int ReLogin = 15;
    static constexpr int SDKLoginSuccess = 16;
    static constexpr int Education = 22;
    static constexpr int PrepareBattle = 23;
    static constexpr int Battle = 24;
    static constexpr int Transform = 25;
};

// States 11 to 18 are the boss card's. Below 100 a card is still alive.
struct CardObjectStatus {
    static constexpr int None = 0;
    static constexpr int Prepare = 1;
    static constexpr int Enter = 2;
    static constexpr int Stay = 3;
    static constexpr int Drag = 4;
    static constexpr int CardAction = 5;
    static constexpr int Dialog = 6;
    static constexpr int PreActionByBoss = 11;
    static constexpr int EndLootByBoss = 12;
    static constexpr int WaitClearByBoss = 13;
    static constexpr int WaitByBoss = 14;
    static constexpr int TransformByBoss = 15;
    static constexpr int StartSkillByBoss = 16;
    static constexpr int StartLootByBoss = 17;
    static constexpr int BossActionOverByBoss = 18;
    static constexpr int PrepareOver = 100;
    static constexpr int Over = 101;
};

struct DealCardObjectStatus {
    static constexpr int None = 0;
    static constexpr int Ready = 1;
    static constexpr int Transform = 2;
    static constexpr int BossAni = 3;
    static constexpr int Deal = 4;
    static constexpr int OVer = 5;
};

struct FightUIState {
    static constexpr int Deal = 0;
    static constexpr int BlackMaskText = 1;
    static constexpr int BlackMaskHide = 2;
    static constexpr int BlackMaskShow = 3;
    static constexpr int Talk = 4;
    static constexpr int WarningText = 5;
    static constexpr int TableType = 6;
    static constexpr int EndGameVedio = 7;
    static constexpr int DealEyeOrMouth = 8;
    static constexpr int ResetDestState = 9;
    static constexpr int InitBoss = 10;
    static constexpr int DealBoss = 11;
    static constexpr int DealDefaultFace = 101;
    static constexpr int DealDefaultHeart = 102;
    static constexpr int DealDefaultHands = 103;
    static constexpr int GameFinish = 201;
};

struct StartUIStatus {
    static constexpr int None = 0;
    static constexpr int Prepare = 1;
    static constexpr int Ready = 2;
    static constexpr int Stay = 3;
    static constexpr int RoomRotate = 4;
};

struct CardBaseSkillObjectStatus {
    static constexpr int None = 0;
    static constexpr int Stay = 1;
    static constexpr int Over = 2;
};

// Nested in CardAtkObject as its state set.
struct CardAtkObjectStatus {
    static constexpr int None = 0;
    static constexpr int Prepare = 1;
    static constexpr int Stay = 2;
    static constexpr int PrepareOver = 3;
    static constexpr int Over = 4;
};

// How a keyed modifier combines its entries.
struct UnitCalculate {
    static constexpr int Add = 5;
    static constexpr int Mul = 6;
    static constexpr int Or = 7;
    static constexpr int And = 8;
};

// Kinds that area and follow-up hits may strike, in this order.
inline constexpr std::array<QuillFrameWork::CardType, 4> CanBeAtkBySpecialCardType{
    QuillFrameWork::CardType::Chest, QuillFrameWork::CardType::Monster,
    QuillFrameWork::CardType::Player, QuillFrameWork::CardType::Boss};

// The dealer's slot lists: deal order, waiting places, front places.
inline constexpr std::array<QuillFrameWork::SlotName, 6> DealSlotNameList{
    QuillFrameWork::SlotName::room2,  QuillFrameWork::SlotName::room1,
    QuillFrameWork::SlotName::room3,  QuillFrameWork::SlotName::room21,
    QuillFrameWork::SlotName::room11, QuillFrameWork::SlotName::room31};
inline constexpr std::array<QuillFrameWork::SlotName, 3> WaitSlotNameList{
    QuillFrameWork::SlotName::room21, QuillFrameWork::SlotName::room11,
    QuillFrameWork::SlotName::room31};
inline constexpr std::array<QuillFrameWork::SlotName, 3> ActionSlotNameList{
    QuillFrameWork::SlotName::room2, QuillFrameWork::SlotName::room1,
    QuillFrameWork::SlotName::room3};
