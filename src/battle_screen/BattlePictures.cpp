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
            if (state.sprite.empty()) continue;
            add(state.sprite, width, height);
            if (mirroredToo && state.sprite.starts_with(QuillHost::PictureBook::kSpritePrefix))
                add(state.sprite + QuillHost::PictureBook::kShownMirroredSuffix, width, height);
        }
    }
    std::vector<QuillHost::SpriteOrder> take() { return std::move(orders_); }

private:
    void add(const std::string& sprite, float width, float height) {
        if (seen_.insert(sprite + "|" + std::to_string(width)).second) orders_.push_back({sprite, width, height});
    }
    std::set<std::string> seen_;
    std::vector<QuillHost::SpriteOrder> orders_;
};

// The kinds a hand or the left eye shows mirrored.
bool mayBeShownMirrored(CardType type) {
    return type == CardType::Weapon_F || type == CardType::Drug || type == CardType::Eye;
}

} // namespace

std::vector<QuillHost::SpriteOrder> BattlePictures::all() {
    Orders orders;
    const MainData& data = MainData::Instance();
    for (const auto& [id, card] : data.cardDatas) {
        bool boss = card.cardType == CardType::Boss;
        float w = boss ? kBossWidth : kCardWidth, h = boss ? kBossHeight : kCardHeight;
        bool mirrored = mayBeShownMirrored(card.cardType);
        orders.addSet(card.picRes, w, h, mirrored);
        orders.addSet(card.picResInHand, w, h, mirrored);
    }
    // The portrait of a line's speaker: "C" + head + 700.
    for (const auto& [id, line] : data.talkingProtoDatas)
        if (line.headID > 0) orders.addSet("C" + std::to_string(line.headID + 700), kPortraitWidth, kPortraitHeight, false);
    return orders.take();
}

void BattlePictures::prepare(QuillHost::Host& host) {
    // Listing them reads every animation set (kept for good by DataUtils),
    // which a backend that draws nothing needs as well: a face shown in play
    // then finds its set in memory instead of reading it in that frame.
    std::vector<QuillHost::SpriteOrder> orders = all();
    QuillHost::Backend* backend = host.backend();
    if (!backend || !backend->drawsPictures()) return;
    backend->prepareSprites(orders);
}
