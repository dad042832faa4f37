/*
 * Gives typed access to a map of fields and collects errors instead of stopping at the first. A
 * missing field yields the fallback silently; one of the wrong kind yields the fallback and an
 * error. Getters mark the keys they ask for in used_, so failUnused can report the rest as unknown
 * and must come after all reads.
 */
#include "host/FieldReader.h"

#include "host/TextRun.h"

namespace QuillHost {

using QuillFrameWork::Value;
using QuillFrameWork::ValueMap;

FieldReader::FieldReader(const ValueMap& fields, std::string file, std::string place, SceneObject* object)
    : fields_(fields), file_(std::move(file)), place_(std::move(place)), object_(object) {}

// Does not mark the key as used; a field that is only tested here still counts as unknown.
bool FieldReader::has(std::string_view key) const { return fields_.find(std::string(key)) != fields_.end(); }

const Value* FieldReader::use(std::string_view key) {
    auto it = fields_.find(std::string(key));
    if (it == fields_.end()) return nullptr;
    // Marked before its kind is checked, so a field of the wrong kind is reported once and not
    // again as unknown.
    used_.insert(std::string(key));
    return &it->second;
}

const Value* FieldReader::raw(std::string_view key) { return use(key); }

// Place "Panel" and key "alpha" give "Panel.alpha"; without a place the key stands alone.
std::string FieldReader::placeOf(std::string_view key) const {
    if (place_.empty()) return std::string(key);
    return place_ + "." + std::string(key);
}

void FieldReader::fail(std::string_view key, std::string_view message) {
    errors_.push_back(file_ + ": " + placeOf(key) + ": " + std::string(message));
}

std::string FieldReader::text(std::string_view key, const std::string& fallback) {
    const Value* v = use(key);
    if (!v) return fallback;
    if (v->kind() != Value::Kind::Text) {
        fail(key, "expected a text");
        return fallback;
    }
    return v->toText();
}

float FieldReader::number(std::string_view key, float fallback) {
    const Value* v = use(key);
    if (!v) return fallback;
    if (!v->isNumber()) {
        fail(key, "expected a number");
        return fallback;
    }
    return v->toFloat();
}

int FieldReader::integer(std::string_view key, int fallback) {
    const Value* v = use(key);
    if (!v) return fallback;
    // Stricter than number(): only the Int kind passes, so a fraction is reported, not rounded.
    if (v->kind() != Value::Kind::Int) {
        fail(key, "expected a whole number");
        return fallback;
    }
    return v->toInt();
}

bool FieldReader::flag(std::string_view key, bool fallback) {
    const Value* v = use(key);
    if (!v) return fallback;
    if (v->kind() != Value::Kind::Bool) {
        fail(key, "expected true or false");
        return fallback;
    }
    return v->toBool();
}

// All or nothing: one bad item drops the whole list. An empty result can mean a missing field, an
// empty list or an error, so callers that must tell them apart compare the error count before and
// after.
std::vector<float> FieldReader::numbers(std::string_view key) {
    std::vector<float> out;
    const Value* v = use(key);
    if (!v) return out;
    const auto* list = v->asList();
    if (!list) {
        fail(key, "expected a list of numbers");
        return out;
    }
    for (const Value& item : *list) {
        if (!item.isNumber()) {
            fail(key, "expected a list of numbers");
            return {};
        }
        out.push_back(item.toFloat());
    }
    return out;
}

Vector2 FieldReader::vector2(std::string_view key, Vector2 fallback) {
    if (!has(key)) return fallback;
    size_t before = errors_.size();
    auto n = numbers(key);
    // numbers() has already reported the problem; going on would add a second error about the
    // length.
    if (errors_.size() != before) return fallback;
    if (n.size() != 2) {
        fail(key, "expected [x, y]");
        return fallback;
    }
    return {n[0], n[1]};
}

Vector3 FieldReader::vector3(std::string_view key, Vector3 fallback) {
    if (!has(key)) return fallback;
    size_t before = errors_.size();
    auto n = numbers(key);
    if (errors_.size() != before) return fallback;
    // Two numbers keep the fallback's depth: [1, 2] with a fallback z of 5 gives (1, 2, 5).
    if (n.size() == 2) return {n[0], n[1], fallback.z};
    if (n.size() != 3) {
        fail(key, "expected [x, y] or [x, y, z]");
        return fallback;
    }
    return {n[0], n[1], n[2]};
}

Color FieldReader::color(std::string_view key, Color fallback) {
    // Looks the key up without use(), because the kind decides who marks it: the text branch does
    // so itself, and numbers() does it for lists.
    const Value* v = fields_.count(std::string(key)) ? &fields_.at(std::string(key)) : nullptr;
    if (!v) return fallback;
    if (v->kind() == Value::Kind::Text) {
        used_.insert(std::string(key));
        Color c;
        if (!parseColorText(v->toText(), c)) {
            fail(key, "expected a colour like \"#rrggbb\" or [r, g, b, a]");
            return fallback;
        }
        return c;
    }
    size_t before = errors_.size();
    auto n = numbers(key);
    if (errors_.size() != before) return fallback;
    if (n.size() != 3 && n.size() != 4) {
        fail(key, "expected a colour [r, g, b] or [r, g, b, a] with fractions 0..1");
        return fallback;
    }
    // Channels given as 0..255 are refused here, not scaled.
    for (float f : n)
        if (f < 0.f || f > 1.f) {
            fail(key, "colour channels are fractions from 0 to 1");
            return fallback;
        }
    // Three channels mean fully opaque.
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f};
}

// Like numbers(), one wrong item empties the result, so a caller never gets a partial list.
std::vector<std::string> FieldReader::texts(std::string_view key) {
    std::vector<std::string> out;
    const Value* v = use(key);
    if (!v) return out;
    const auto* list = v->asList();
    if (!list) {
        fail(key, "expected a list of texts");
        return out;
    }
    for (const Value& item : *list) {
        if (item.kind() != Value::Kind::Text) {
            fail(key, "expected a list of texts");
            return {};
        }
        out.push_back(item.toText());
    }
    return out;
}

// Takes over only the errors, which already carry the nested reader's own file and place. Its used
// keys stay behind, as they belong to another map.
void FieldReader::absorb(const FieldReader& nested) {
    errors_.insert(errors_.end(), nested.errors_.begin(), nested.errors_.end());
}

void FieldReader::failUnused() {
    // Adds one error for each leftover key; calling it twice would report them twice.
    for (const std::string& k : unusedKeys()) fail(k, "unknown field");
}

std::vector<std::string> FieldReader::unusedKeys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : fields_)
        if (!used_.count(k)) out.push_back(k);
    return out;
}

} // namespace QuillHost
