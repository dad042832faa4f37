// Animator controllers and animation clips: the same JSON read as both.
#include "FuzzMain.h"

#include "host/AssetLibrary.h"
#include "host/Host.h"

// Gives each input to the controller reader and then to the clip reader; a controller refused
// without an error text traps.
QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the later ones, so its asset library lives across
    // runs.
    static QuillHost::Host host;
    std::string_view text = fuzzText(data, size);
    std::string error;
    auto controller = host.assets().controllerFromText("Card/card_animator/fuzz", text, &error);
    if (!controller && error.empty()) __builtin_trap();
    auto clip = host.assets().clipFromText("Card/card_animator/fuzz_clip", text, &error);
    if (!clip && error.empty()) __builtin_trap();
    return 0;
}
