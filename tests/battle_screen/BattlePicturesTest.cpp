// The pictures drawn while a battle's opening screen shows: every card's,
// held and mirrored where the table mirrors them, the boss's and the
// portraits, each once, at the size their templates draw them.
#include "support/ViewTestHost.h"

#include "battle_screen/BattlePictures.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "host/AnimatorController.h"
#include "host/Backend.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using QuillFrameWork::CardType;
using QuillFrameWork::MainData;
using QuillHost::SpriteOrder;

namespace {

// The size of the part at `path` ("a/b/c") of a template file.
std::pair<float, float> partSize(const std::string& file, const std::vector<std::string>& path) {
    // A template that cannot be opened or parsed makes the parse throw, so the calling test fails
    // there instead of comparing a made-up size.
    std::ifstream in(std::string(QUILL_SOURCE_RESOURCES) + "/" + file);
    nlohmann::json node = nlohmann::json::parse(in);
    for (const std::string& name : path) {
        // Starts null at each level of the path, which is how a missing part is told apart from a
        // found one after the loop.
        nlohmann::json next;
        for (const auto& child : node["children"])
            if (child.value("name", "") == name) next = child;
        // The function returns a value, so a fatal assertion cannot be used here. The failure is
        // recorded and a size of zero goes back to the caller.
        EXPECT_FALSE(next.is_null()) << file << " has no part " << name;
        if (next.is_null()) return {0.f, 0.f};
        node = next;
    }
    // The size is stored as an array, width first and height second, the same order as the
    // returned pair.
    return {node["rect"]["size"][0].get<float>(), node["rect"]["size"][1].get<float>()};
}

// A backend without a window: it keeps the list it was last asked to prepare and counts the
// requests. The other duties do nothing, so a test sees just what BattlePictures::prepare passes
// on.
class RecordingBackend : public QuillHost::Backend {
public:
    explicit RecordingBackend(bool draws) : draws_(draws) {}
    void pollEvents(QuillHost::Host&, QuillHost::Input&) override {}
    void draw(const QuillHost::Host&) override {}
    void present() override {}
    void audio(const QuillHost::AudioRequest&) override {}
    QuillHost::Vector2 screenSize() const override { return {1280.f, 720.f}; }
    // The answer is fixed by the constructor, so one class plays both the drawing backend and the
    // one that draws nothing.
    bool drawsPictures() const override { return draws_; }
    void prepareSprites(const std::vector<SpriteOrder>& sprites) override {
        ++calls;
        // A later request replaces the list while the count goes on, so the list is to be read
        // together with calls.
        asked = sprites;
    }
    int calls = 0;
    std::vector<SpriteOrder> asked;

private:
    bool draws_;
};

class BattlePicturesTest : public ViewTestHost {
protected:
    BattlePicturesTest() {
        // Clears what an earlier test loaded before Init, so the tables read here are this test's
        // own. The destructor does the same for the next test.
        forget();
        MainData::Instance().Init();
    }
    ~BattlePicturesTest() override { forget(); }
    static void forget() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::DataUtils::Instance().battleClear();
        MainData::DestroyInstance();
    }
    // Finds a controller's picture as the first state that has a sprite. An unknown controller and
    // one without pictures both give an empty string, so callers test for that.
    static std::string spriteOf(const std::string& controller) {
        auto set = QuillFrameWork::DataUtils::Instance().getAnimator(controller);
        if (!set) return "";
        for (const auto& state : set->states)
            if (!state.sprite.empty()) return state.sprite;
        return "";
    }
};

} // namespace

TEST_F(BattlePicturesTest, TheSizesAreTheOnesTheTemplatesDraw) {
    using P = std::pair<float, float>;
    // The card and portrait sizes are compared exactly, while the boss's width and height below
    // are allowed a difference of 0.01.
    EXPECT_EQ(partSize("Prefabs/UI/Parts/CardProto.json", {"mainObject", "pic"}),
              (P{BattlePictures::kCardWidth, BattlePictures::kCardHeight}));
    auto boss = partSize("Prefabs/UI/Parts/CardProto_Boss.json", {"mainObject", "pic"});
    EXPECT_NEAR(boss.first, BattlePictures::kBossWidth, 0.01f);
    EXPECT_NEAR(boss.second, BattlePictures::kBossHeight, 0.01f);
    EXPECT_EQ(partSize("Prefabs/UI/FightUI.json", {"emTalking", "emTalking_card_back", "emTalking_card_pic"}),
              (P{BattlePictures::kPortraitWidth, BattlePictures::kPortraitHeight}));
}

TEST_F(BattlePicturesTest, EveryCardPortraitAndMirroredHeldPictureIsAskedForOnce) {
    std::vector<SpriteOrder> all = BattlePictures::all();
    std::set<std::string> seen;
    // The key joins name and size, so one sprite may be asked for at two sizes, but the same name
    // at the same size makes the insert fail.
    for (const SpriteOrder& o : all)
        EXPECT_TRUE(seen.insert(o.name + "|" + std::to_string(o.width) + "x" + std::to_string(o.height)).second)
            << o.name << " twice";
    auto has = [&](const std::string& sprite, float w, float h) {
        // The key has to be built exactly as in the loop above. std::to_string writes a float with
        // six decimals, so 2 becomes 2.000000 in both places.
        return seen.count(sprite + "|" + std::to_string(w) + "x" + std::to_string(h)) > 0;
    };
    int cards = 0, bosses = 0, mirrored = 0;
    for (const auto& [id, card] : MainData::Instance().cardDatas) {
        bool boss = card.cardType == CardType::Boss;
        float w = boss ? BattlePictures::kBossWidth : BattlePictures::kCardWidth;
        float h = boss ? BattlePictures::kBossHeight : BattlePictures::kCardHeight;
        // The table picture and the one held in the hand are looked up separately, and both are
        // expected at the size of the card's kind.
        for (const std::string& res : {card.picRes, card.picResInHand}) {
            std::string sprite = spriteOf(res);
            // A card without a picture is passed over, which is why the counts after the loop need
            // lower limits.
            if (sprite.empty()) continue;
            SCOPED_TRACE(std::to_string(id) + " " + res);
            EXPECT_TRUE(has(sprite, w, h));
            ++(boss ? bosses : cards);
            // Weapon_F and Eye cards need a second order under the sprite's name with :mirrored
            // added, at the same size as the plain one.
            if (card.cardType == CardType::Weapon_F || card.cardType == CardType::Eye) {
                EXPECT_TRUE(has(sprite + ":mirrored", w, h));
                ++mirrored;
            }
        }
    }
    // These limits keep the loop from passing on empty tables or on lookups that found no sprites.
    // They count lookups, so a picture shared by two cards counts twice.
    EXPECT_GT(cards, 50);
    EXPECT_GT(bosses, 2);
    EXPECT_GT(mirrored, 5);
    int portraits = 0;
    for (const auto& [id, line] : MainData::Instance().talkingProtoDatas)
        if (line.headID > 0) {
            // The portrait's controller is named from the head number plus 700: headID 5 would
            // look up C705. Lines with a headID of zero or less are left out.
            std::string sprite = spriteOf("C" + std::to_string(line.headID + 700));
            ASSERT_FALSE(sprite.empty()) << line.headID;
            EXPECT_TRUE(has(sprite, BattlePictures::kPortraitWidth, BattlePictures::kPortraitHeight));
            ++portraits;
        }
    EXPECT_GT(portraits, 0);
}

TEST_F(BattlePicturesTest, OnlyABackendThatDrawsIsAskedToPrepareThem) {
    for (bool draws : {true, false}) {
        RecordingBackend backend(draws);
        QuillHost::Host drawing(&backend);
        BattlePictures::prepare(drawing);
        // The drawing backend gets the whole list in a single request; the other must not be asked
        // at all.
        EXPECT_EQ(backend.calls, draws ? 1 : 0);
        if (draws) {
            EXPECT_EQ(backend.asked.size(), BattlePictures::all().size());
        }
    }
    QuillHost::Host noBackend;
    BattlePictures::prepare(noBackend); // nothing to ask, nothing breaks
}
