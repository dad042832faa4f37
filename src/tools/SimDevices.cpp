/*
 * Passes the runner's key, pointer, mouse and pad events straight to the headless backend, one
 * call for one call. It keeps no record of what is held down, so whoever presses must also
 * release.
 */
#include "tools/SimDevices.h"

#include "host/null/NullBackend.h"

namespace QuillTools {
namespace {

class HeadlessDevices : public SimDevices {
public:
    explicit HeadlessDevices(QuillHost::NullBackend& backend) : backend_(backend) {}

    void pressKey(QuillHost::KeyCode key) override { backend_.pressKey(key); }
    void releaseKey(QuillHost::KeyCode key) override { backend_.releaseKey(key); }
    void movePointer(QuillHost::Vector2 position) override { backend_.movePointer(position); }
    void pressMouse(int button) override { backend_.pressMouse(button); }
    void releaseMouse(int button) override { backend_.releaseMouse(button); }
    void pressPad(int button) override { backend_.pressPad(button); }
    void releasePad(int button) override { backend_.releasePad(button); }

private:
    // Borrowed, not owned: the backend has to outlive the devices that headless() returns.
    QuillHost::NullBackend& backend_;
};

} // namespace

std::unique_ptr<SimDevices> SimDevices::headless(QuillHost::NullBackend& backend) {
    return std::make_unique<HeadlessDevices>(backend);
}

} // namespace QuillTools
