// An object template as the template library reads it, then made into
// objects and destroyed again.
#include "FuzzMain.h"

#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Templates.h"

QUILL_FUZZ_QUIET_INIT()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuillHost::Host host;
    const QuillHost::Template* t = host.templates().loadFromText("Fuzz/T", fuzzText(data, size));
    if (!t) return 0;
    if (QuillHost::SceneObject* made = host.templates().instantiate(*t, nullptr)) made->destroy();
    host.step(1.f / 60.f);
    return 0;
}
