// The shipped card pictures and desk backgrounds load through the engine and
// keep to the rules the card views rely on.
#include "host/Animation.h"
#include "host/AnimationClip.h"
#include "host/Animator.h"
#include "host/AnimatorController.h"
#include "host/AssetLibrary.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/PictureRecipe.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "host/Templates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace QuillHost;

namespace {

// Runs each shipped picture controller and desk background through a real Host and checks the
// result. Each test first swaps the resource root, then lists a folder's JSON files, loads each
// through the host's library, puts it on scene objects and steps the host before reading them
// back. The pictures share one face object, while each background is built under a common screen
// and destroyed before the next. A failed ASSERT ends the whole test, so later files go unchecked;
// a failed EXPECT lets the loop go on.
constexpr const char* kPictures = "Card/card_animator";
constexpr const char* kBackgrounds = "Prefabs/SceneBack";

// The shapes the cut-paper renderer draws (resources/Sprites.md); any other
// shape would quietly show the grey stand-in. Pictures with a recipe show
// "pic:<name>", whose recipe must read cleanly.
const std::set<std::string>& cutShapes() {
    // Built on the first call and kept. The names are matched against what shapeOf returns, so
    // they stand without the "cut:" prefix or any variant after it.
    static const std::set<std::string> shapes = {"monster", "blade", "weapon", "club",  "bottle", "potion",
                                                 "chest",   "box",   "figure", "stranger", "eye", "mouth",
                                                 "lips",    "heart", "hand",   "handL", "handR"};
    return shapes;
}

// The old root is copied in the initializer list, before the constructor body replaces it, and is
// put back even when an ASSERT leaves the test early. The tests declare this before their Host, so
// the host is destroyed while the shipped root is still set.
class ShippedResources {
public:
    ShippedResources() : saved_(Resources::instance().root()) { Resources::instance().setRoot(QUILL_SOURCE_RESOURCES); }
    ~ShippedResources() { Resources::instance().setRoot(saved_); }
    // A copy would restore the root a second time, whenever it happened to die.
    ShippedResources(const ShippedResources&) = delete;
    ShippedResources& operator=(const ShippedResources&) = delete;

private:
    std::string saved_;
};

// Resource paths (no extension) of the JSON files directly in a folder.
std::vector<std::string> jsonFilesIn(const std::string& folder) {
    std::vector<std::string> paths;
    const std::string ext = ".json";
    // The length test has to come first: for a name shorter than the extension the subtraction
    // would wrap round and compare would throw. A file called just ".json" is skipped too, as it
    // has no name left.
    for (const std::string& file : Resources::instance().listFolder(folder))
        if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
            paths.push_back(folder + "/" + file.substr(0, file.size() - ext.size()));
    return paths;
}

// Gives the part between "cut:" and the next colon: "cut:figure:cat" has its second colon at 10,
// so six characters from 4 give "figure". Without a second colon the rest is taken whole. Any
// other sprite gives an empty string, which is not in cutShapes and so fails the caller's check.
std::string shapeOf(const std::string& sprite) {
    if (sprite.rfind("cut:", 0) != 0) return "";
    size_t end = sprite.find(':', 4);
    return sprite.substr(4, end == std::string::npos ? std::string::npos : end - 4);
}

// A picture's clip must leave localScale.x alone (held and eye pictures are
// mirrored with it) and its colour alone (greyed cards tint it).
void expectPictureClipFits(const AnimationClip& clip, const std::string& where) {
    EXPECT_TRUE(clip.loop) << where << ": an idle clip should loop";
    for (const AnimationTrack& t : clip.tracks) {
        EXPECT_TRUE(t.path.empty()) << where << ": the picture has no children to move";
        EXPECT_NE(t.property, "localScale.x") << where << ": would undo the mirroring of held pictures";
        // Searching backwards from 0 can match only at the start, so "color.a" gives 0 and
        // "localScale.y" gives npos.
        EXPECT_NE(t.property.rfind("color.", 0), 0u) << where << ": would undo the grey of a greyed card";
    }
}

TEST(CardAnimatorFilesTest, EveryPictureLoadsAndShowsItsRecipeOrACutOut) {
    ShippedResources shipped;
    Host host;
    std::vector<std::string> paths = jsonFilesIn(kPictures);
    // With no files the loop below would check nothing and still pass.
    ASSERT_FALSE(paths.empty()) << "no pictures under " << kPictures;
    SceneObject* face = host.createObject("pic", nullptr);
    face->addRectTransform().setSize({120.f, 104.f});
    auto* image = face->addComponent<Image>();
    auto* animator = face->addComponent<Animator>();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto controller = host.assets().controller(path);
        ASSERT_NE(controller, nullptr) << path << ": " << host.assets().lastError();
        ASSERT_FALSE(controller->states.empty()) << path << ": no state";
        for (const AnimatorState& state : controller->states) {
            std::string where = path + " state " + state.name;
            if (state.sprite.rfind(PictureBook::kSpritePrefix, 0) == 0) {
                std::string problem;
                // Skipping four characters relies on the prefix being as long as "pic:"; the two
                // must change together.
                EXPECT_NE(PictureBook::instance().find(state.sprite.substr(4), &problem), nullptr) << where << ": " << problem;
            } else {
                EXPECT_EQ(cutShapes().count(shapeOf(state.sprite)), 1u) << where << ": sprite \"" << state.sprite << "\"";
            }
            // A state may be a still picture; the clip and length rules apply only when it names a
            // clip.
            if (state.clip.empty()) continue;
            auto clip = host.assets().clip(state.clip);
            ASSERT_NE(clip, nullptr) << where << ": " << host.assets().lastError();
            expectPictureClipFits(*clip, where + " clip " + state.clip);
            EXPECT_GT(state.length, 0.f) << where;
        }
        // Played the way a card face plays it: the default state's cut shows at once.
        animator->setController(controller);
        host.step(0.5f);
        EXPECT_EQ(image->sprite(), controller->state(controller->defaultState)->sprite) << path;
        // The face is reused and never reset, so a change of x made by one picture would still
        // show at the next.
        EXPECT_EQ(face->localScale().x, 1.f) << path;
    }
}

TEST(CardAnimatorFilesTest, EveryDeskBackgroundBuildsBehindTheTable) {
    ShippedResources shipped;
    Host host;
    std::vector<std::string> paths = jsonFilesIn(kBackgrounds);
    ASSERT_FALSE(paths.empty()) << "no backgrounds under " << kBackgrounds;
    SceneObject* screen = host.createObject("mainPart", nullptr);
    screen->addRectTransform().setSize({1280.f, 720.f});
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Template* back = host.templates().load(path);
        ASSERT_NE(back, nullptr) << path << ": " << host.templates().lastError();
        SceneObject* made = host.templates().instantiate(*back, screen);
        ASSERT_NE(made, nullptr) << path;
        made->setLocalPosition({0.f, 0.f, 0.f});
        host.step(0.1f);
        // It fills the table's parent, with the desk drawn first.
        Rect area = made->rectTransform()->worldRect();
        EXPECT_NEAR(area.width, 1280.f, 0.5f) << path;
        EXPECT_NEAR(area.height, 720.f, 0.5f) << path;
        // Must hold before child(0) is read on the next line.
        ASSERT_GT(made->childCount(), 0) << path;
        auto* desk = made->child(0)->getComponent<Image>();
        ASSERT_NE(desk, nullptr) << path << ": the first child should be the desk";
        EXPECT_TRUE(desk->sprite().rfind("desk:wood", 0) == 0 || desk->sprite().rfind("desk:felt", 0) == 0)
            << path << ": desk sprite \"" << desk->sprite() << "\"";
        // The background never takes a drop meant for a card.
        for (Image* img : made->getComponentsInChildren<Image>(true))
            EXPECT_FALSE(img->raycastTarget()) << path << ": " << img->owner().path() << " catches the pointer";
        for (Animation* anim : made->getComponentsInChildren<Animation>(true))
            EXPECT_TRUE(anim->isPlaying()) << path << ": " << anim->owner().path() << " has no clip to play";
        // Destruction waits for the end of a frame, so the empty step clears this background away
        // before the next one is built on the same screen.
        made->destroy();
        host.step(0.f);
    }
}

} // namespace
