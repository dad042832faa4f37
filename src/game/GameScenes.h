#pragma once
// The game's two scenes, built in code: "Start" (the interface canvas, the
// object "GameStart" with its camera and the flow controller, and the
// miniature room on its own canvas below the windows) and
// "Loading" (the LoadingObject that loads "Start" again).
namespace QuillHost {
class Host;
} // namespace QuillHost

class GameScenes {
public:
    static constexpr const char* StartScene = "Start";
    static constexpr const char* LoadingScene = "Loading";
    static constexpr const char* CanvasName = "UICanvas";
    static constexpr const char* ControllerName = "GameStart";
    static constexpr const char* RoomCanvasName = "RoomCanvas";
    static constexpr const char* RoomTemplate = "Prefabs/Room/MiniRoom";
    static constexpr int RoomSortingOrder = -10;
    static constexpr const char* VolumeTemplate = "Prefabs/PostProcess/PostProcess";

    // Registers the builders of both scenes with the host.
    static void registerWith(QuillHost::Host& host);
    static void buildStart(QuillHost::Host& host);
    static void buildLoading(QuillHost::Host& host);
};
