#pragma once
// A drop-down list of text options. A click opens or closes the list;
// choosing an option sets value and reports it.
#include "host/Selectable.h"
#include "core/Event.h"

#include <string>
#include <vector>

namespace QuillHost {

class Dropdown : public Selectable {
public:
    QuillFrameWork::Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOption(std::string option) { options_.push_back(std::move(option)); }
    void clearOptions();
    int value() const { return value_; }
    // Clamped to the options; reports only a change.
    void setValue(int value);
    void setValueWithoutNotify(int value);
    // Text of the chosen option ("" with no options).
    std::string captionText() const;

    bool isExpanded() const { return expanded_; }
    void show() { expanded_ = isInteractable(); }
    void hide() { expanded_ = false; }
    // Picks an option from the open list and closes it.
    void choose(int index);

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void onClicked(PointerEventData& data) override;

private:
    int clampIndex(int v) const;
    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};

} // namespace QuillHost
