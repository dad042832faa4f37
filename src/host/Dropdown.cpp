/*
 * Holds the options, the index of the chosen one and whether the list is open. Indexes coming in
 * pass through clampIndex, which lets captionText index without a check.
 */
#include "host/Dropdown.h"

#include "host/FieldReader.h"

#include <algorithm>

namespace QuillHost {

// The empty case comes first because std::clamp needs low <= high. With three options, 5 becomes 2
// and -1 becomes 0.
int Dropdown::clampIndex(int v) const {
    if (options_.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    value_ = clampIndex(value_);
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::setValue(int v) {
    // Clamping before comparing means that 7 with the last option already chosen reports nothing.
    v = clampIndex(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

void Dropdown::setValueWithoutNotify(int v) { value_ = clampIndex(v); }

std::string Dropdown::captionText() const {
    return options_.empty() ? std::string() : options_[static_cast<size_t>(value_)];
}

void Dropdown::choose(int index) {
    if (!expanded_) return;
    // Closes even when the index is out of range; the value then stays.
    expanded_ = false;
    if (index >= 0 && index < static_cast<int>(options_.size())) setValue(index);
}

void Dropdown::onClicked(PointerEventData&) {
    if (expanded_)
        hide();
    else
        show();
}

void Dropdown::readFields(FieldReader& fields) {
    Selectable::readFields(fields);
    // Options go first, as value is clamped against them.
    if (fields.has("options")) options_ = fields.texts("options");
    value_ = clampIndex(fields.integer("value", value_));
}

std::unique_ptr<Component> Dropdown::clone() const {
    auto c = std::make_unique<Dropdown>();
    copySelectableTo(*c);
    c->options_ = options_;
    c->value_ = value_;
    return c;
}

} // namespace QuillHost
