#pragma once
// Once every night is unlocked: a thank-you and the way to the store
// pages. The addresses are settings (resources/Data/StorePages.json), opened
// through the application's opener, which takes only http and https.
#include "ui/FrontWindow.h"

#include <string>

namespace QuillFrameWork {

class ComeSoonUI : public FrontWindow {
public:
    static constexpr const char* StorePagesPath = "Data/StorePages";

    ComeSoonUI() { readsPlacement = false; }
    EnumUIType GetUIType() const override { return EnumUIType::ComeSoonUI; }
    void OnStart() override;
    void EnterNowBtn() override;

    // The publisher's store page (one address for Chinese, one for other languages).
    void GoToLumen();
    void GoToSteam();

    // An address of the store-pages settings by key, "" when it has none.
    static std::string storePage(const std::string& key);
};

} // namespace QuillFrameWork
