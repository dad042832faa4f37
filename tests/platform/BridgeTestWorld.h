#pragma once
// A fresh account bridge over a scripted native side, with the log
// captured. deliver() is one frame's dispatch of the bridge's answers.
#include "FakeNativeSide.h"

#include "core/Debuger.h"
#include "platform/EngineBridge.h"
#include "platform/LumenBootstrap.h"
#include "platform/LumenCloud.h"
#include "platform/NimbusAccountImpl.h"
#include "platform/NimbusCommonImpl.h"
#include "platform/NimbusTool.h"

#include <gtest/gtest.h>

#include <memory>

namespace QuillTest {

inline void resetAccountBridge() {
    QuillFrameWork::NimbusCommonImpl::Instance().reset();
    QuillFrameWork::NimbusAccountImpl::Instance().reset();
    QuillFrameWork::NimbusTool::reset();
    QuillFrameWork::LumenCloud::instance().logOut();
    QuillFrameWork::LumenBootstrap::instance().reset();
}

class BridgeTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        resetAccountBridge();
        QuillFrameWork::EngineBridge::instance().setNativeSide(native);
    }
    void TearDown() override {
        QuillFrameWork::EngineBridge::instance().setNativeSide(nullptr);
        resetAccountBridge();
    }
    int deliver() { return QuillFrameWork::EngineBridge::instance().dispatchPending(); }
    // Delivers twice, answering the device-id question an error line asks
    // in between (the line is written once the id is known).
    void deliverAnsweringDid() {
        deliver();
        if (native->count("getDid") > didsAnswered_) {
            native->answer("getDid", {QuillFrameWork::BridgeResult::SuccessCode, "", "did-1"});
            didsAnswered_ = native->count("getDid");
        }
        deliver();
    }
    bool logged(const std::string& text) const { return log.contains(text); }
    bool loggedError(const std::string& text) const { return log.contains(QuillFrameWork::LogLevel::Error, text); }

    std::shared_ptr<FakeNativeSide> native = std::make_shared<FakeNativeSide>();
    QuillFrameWork::LogCapture log;

private:
    int didsAnswered_ = 0;
};

} // namespace QuillTest
