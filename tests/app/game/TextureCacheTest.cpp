// Sprites prepared ahead of their first use: made at once or on the
// workers, served without another drawing, and kept while unused, until
// the next preparation replaces them.
#include "host/sdl/TextureCache.h"

#include <gtest/gtest.h>

using QuillHost::SpriteOrder;
using QuillHost::TextureCache;
using QuillHost::TextureHandle;

namespace {

class CountingDevice : public QuillHost::DrawDevice {
public:
    TextureHandle upload(int width, int height, const unsigned char*, int) override {
        ++uploads;
        ++live;
        TextureHandle t;
        t.picture = 0;
        t.width = width;
        t.height = height;
        return t;
    }
    void release(TextureHandle& texture) override {
        if (texture) --live;
        texture = {};
    }
    void quad(const TextureHandle&, const QuillHost::Vector2[4], float, float, float, float, QuillHost::DrawColour) override {}
    void triangles(const TextureHandle&, const QuillHost::DrawVertex*, int, const int*, int) override {}
    void setClip(const Clip*) override {}
    int uploads = 0;
    int live = 0;
};

const std::vector<SpriteOrder> kTwo = {{"paper:torn:a", 60.f, 40.f}, {"paper:torn:b", 60.f, 40.f}};

} // namespace

TEST(TextureCacheTest, PreparedSpritesAreServedWithoutDrawingAgainAndKeptUntilTheNextPreparation) {
    for (int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        CountingDevice device;
        TextureCache cache(device, threads);
        cache.prepare(kTwo, 1.f);
        cache.finishSprites();
        EXPECT_EQ(cache.preparing(), 0);
        const int made = device.uploads;
        EXPECT_NE(cache.sprite("paper:torn:a", 60.f, 40.f, 1.f), nullptr);
        EXPECT_NE(cache.sprite("paper:torn:b", 60.f, 40.f, 0.8f), nullptr); // a finer one serves
        EXPECT_EQ(device.uploads, made);
        // Something drawn once and then no more is let go; the prepared stay.
        cache.sprite("paper:torn:c", 60.f, 40.f, 1.f);
        cache.finishSprites();
        cache.endFrame(100000);
        EXPECT_NE(cache.sprite("paper:torn:a", 60.f, 40.f, 1.f), nullptr);
        EXPECT_EQ(device.uploads, made + 1);
        // A new preparation lets the old ones go once they are unused.
        cache.prepare({{"paper:torn:d", 60.f, 40.f}}, 1.f);
        cache.finishSprites();
        cache.endFrame(300000);
        const int before = device.uploads;
        EXPECT_NE(cache.sprite("paper:torn:d", 60.f, 40.f, 1.f), nullptr);
        EXPECT_EQ(device.uploads, before);
        cache.sprite("paper:torn:b", 60.f, 40.f, 1.f);
        cache.finishSprites();
        EXPECT_EQ(device.uploads, before + 1); // drawn again: it had been let go
    }
}

// A battle's preparation comes as the start screen gives way to it: the
// start screen's sprites go a second after their last use, not after the
// usual ten, so both scenes' pictures are not held at once; a sprite the
// new scene draws too keeps the usual time.
TEST(TextureCacheTest, TheLastScenesSpritesGoSoonAfterTheNextPreparation) {
    CountingDevice device;
    TextureCache cache(device, 0);
    for (long long frame = 1; frame <= 10; ++frame) {
        cache.sprite("paper:torn:a", 60.f, 40.f, 1.f);
        cache.sprite("paper:torn:b", 60.f, 40.f, 1.f);
        cache.endFrame(frame);
    }
    ASSERT_EQ(device.live, 3); // two sprites and the white texture
    cache.prepare({{"paper:torn:d", 60.f, 40.f}}, 1.f);
    for (long long frame = 11; frame <= 100; ++frame) {
        cache.sprite("paper:torn:b", 60.f, 40.f, 1.f); // the new scene draws it too
        cache.sprite("paper:torn:d", 60.f, 40.f, 1.f);
        cache.endFrame(frame);
    }
    EXPECT_EQ(device.live, 3) << "a let go; b and d kept";
    const int before = device.uploads;
    cache.sprite("paper:torn:b", 60.f, 40.f, 1.f);
    EXPECT_EQ(device.uploads, before);
    cache.sprite("paper:torn:a", 60.f, 40.f, 1.f);
    EXPECT_EQ(device.uploads, before + 1);
    // Without a new preparation, an unused sprite keeps the usual time.
    for (long long frame = 101; frame <= 200; ++frame) cache.endFrame(frame);
    EXPECT_EQ(device.live, 4);
}
