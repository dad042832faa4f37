#pragma once
// The presentation test world plus the window framework: a screen canvas
// handed to the UIManager, the test window class, and helpers to open
// windows from the fixture templates and to press keys for whole frames.
#include "../presentation/TestWorld.h"
#include "support/TestWindow.h"

#include "host/Canvas.h"
#include "host/ComponentRegistry.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UIPath.h"

#include <string>

namespace QuillTest {

class UITestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        QuillFrameWork::registerUIComponents();
        QuillHost::ComponentRegistry::instance().add<TestWindow>("TestWindow");
        TestWindow::createdOrder().clear();
        templateFromFixture("Test/Ui/Button", "ui/Button.json");
        canvas = host().createObject("UICanvas");
        canvas->addComponent<QuillHost::Canvas>();
        manager().SetCanvas(canvas);
    }

    void resetSingletons() override {
        QuillFrameWork::UIManager::DestroyInstance();
        TestWorld::resetSingletons();
    }

    static QuillFrameWork::UIManager& manager() { return QuillFrameWork::UIManager::Instance(); }

    // The fixture window becomes the template of that kind.
    void windowTemplate(QuillFrameWork::EnumUIType kind, int firstBtnID = 1,
                        const std::string& fixture = "ui/Window.json") {
        std::string text = readFixture(fixture);
        replaceAll(text, "$KIND$", std::string(QuillFrameWork::enumName(kind)));
        replaceAll(text, "$FIRST$", std::to_string(firstBtnID));
        std::string path = QuillFrameWork::UIPath::GetUIPath(kind);
        ASSERT_NE(host().templates().loadFromText(path, text), nullptr) << host().templates().lastError();
    }

    TestWindow* window(QuillFrameWork::EnumUIType kind) {
        QuillHost::SceneObject* o = manager().getUIObject(kind);
        return o ? o->getComponent<TestWindow>() : nullptr;
    }

    // Opens a window and waits until it takes input.
    TestWindow* openReady(QuillFrameWork::EnumUIType kind, int firstBtnID = 1) {
        windowTemplate(kind, firstBtnID);
        manager().OpenUI(kind);
        runFor(0.35f);
        return window(kind);
    }

    // Held for one frame, released the next.
    void press(QuillHost::KeyCode key) {
        backend.pressKey(key);
        step();
        backend.releaseKey(key);
        step();
    }
    // A direction press, then a pause as a player's.
    void move(QuillHost::KeyCode key) {
        press(key);
        runFor(0.25f);
    }
    void pressPad(int button) {
        backend.pressPad(button);
        step();
        backend.releasePad(button);
        step();
    }

    QuillHost::SceneObject* canvas = nullptr;

private:
    static void replaceAll(std::string& text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
};

} // namespace QuillTest
