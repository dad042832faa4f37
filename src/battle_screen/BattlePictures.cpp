#include "battle_screen/BattlePictures.h"

#include "data/CardData.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "data/TalkingData.h"
#include "host/AnimatorController.h"
#include "host/Host.h"
#include "host/PictureRecipe.h"

#include <set>
#include <string>

using namespace QuillFrameWork;

namespace {

class Orders {
public:
    // The sprites the animation set `controller` shows, at this size.
    void addSet(const std::string& controller, float width, float height, bool mirroredToo) {
        if (controller.empty() || controller == "0") return;
        auto set = DataUtils::Instance().getAnimator(controller);
        if (!set) return;
        for (const auto& state : set->states) {
            if (!state.clip.empty()) clips_.insert(state.clip);
            if (state.sprite.empty()) continue;
            add(state.sprite, width, height);
            if (mirroredToo && state.sprite.starts_with(QuillHost::PictureBook::kSpritePrefix))
                add(state.sprite + QuillHost::PictureBook::kShownMirroredSuffix, width, height);
        }
    }
    std::vector<QuillHost::SpriteOrder> take() { return std::move(orders_); }
    // The clips the sets' states play.
    const std::set<std::string>& clips() const { return clips_; }

private:
    void add(const std::string& sprite, float width, float height) {
        if (seen_.insert(sprite + "|" + std::to_string(width)).second) orders_.push_back({sprite, width, height});
    }
    std::set<std::string> seen_;
    std::vector<QuillHost::SpriteOrder> orders_;
    std::set<std::string> clips_;
};

// The kinds a hand or the left eye shows mirrored.
bool mayBeShownMirrored(CardType type) {
    return type == CardType::Weapon_F || type == CardType::Drug || type == CardType::Eye;
}

// Every animation set a card or a speaker may show.
void listSets(Orders& orders) {
    const MainData& data = MainData::Instance();
    for (const auto& [id, card] : data.cardDatas) {
        bool boss = card.cardType == CardType::Boss;
        float w = boss ? BattlePictures::kBossWidth : BattlePictures::kCardWidth;
        float h = boss ? BattlePictures::kBossHeight : BattlePictures::kCardHeight;
        bool mirrored = mayBeShownMirrored(card.cardType);
        orders.addSet(card.picRes, w, h, mirrored);
        orders.addSet(card.picResInHand, w, h, mirrored);
    }
    // The portrait of a line's speaker: "C" + head + 700.
    for (const auto& [id, line] : data.talkingProtoDatas)
        if (line.headID > 0)
            orders.addSet("C" + std::to_string(line.headID + 700), BattlePictures::kPortraitWidth,
                          BattlePictures::kPortraitHeight, false);
}

} // namespace

std::vector<QuillHost::SpriteOrder> BattlePictures::all() {
    Orders orders;
    listSets(orders);
    return orders.take();
}

void BattlePictures::prepare(QuillHost::Host& host) {
    // Listing them reads every animation set (kept for good by DataUtils),
    // which a backend that draws nothing needs as well: a face shown in play
    // then finds its set in memory instead of reading it in that frame.
    // Their clips are read now too: read in the frame a card first played
    // one, a clip cost that frame a third of a millisecond.
    Orders orders;
    listSets(orders);
    for (const std::string& clip : orders.clips()) host.assets().clip(clip);
    std::vector<QuillHost::SpriteOrder> sprites = orders.take();
    QuillHost::Backend* backend = host.backend();
    if (!backend || !backend->drawsPictures()) return;
    backend->prepareSprites(sprites);
}
