#pragma once
// The demo desk: the table laid out as in a battle (boss place, three
// waiting places, three rooms, eyes and mouth, hands and heart) with sample
// cards in both languages that can be dragged about. It is what the game
// opens until the flow controller's start scene exists.
#include <string>

namespace QuillHost {
class Host;
class Scene;
} // namespace QuillHost

namespace QuillApp {

class DemoDesk {
public:
    static constexpr const char* kSceneName = "DemoDesk";
    static constexpr const char* kTemplate = "Prefabs/Demo/DemoDesk";

    // Registers the demo's components and its scene builder.
    static void registerWith(QuillHost::Host& host);
    // Fills a freshly loaded scene.
    static void build(QuillHost::Host& host);
};

} // namespace QuillApp
