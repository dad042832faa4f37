#pragma once
// Reads a component's fields from a template. Every read checks the type; a
// wrong one is recorded with the file and the place ("file: children[2]
// .components[0].color: ..."), and the template then fails to load. Fields
// nobody read are reported as unknown, so a typo does not pass silently.
#include "host/Color.h"
#include "host/Vector.h"
#include "core/Value.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class SceneObject;

class FieldReader {
public:
    // object: the scene object being built, if any.
    FieldReader(const QuillFrameWork::ValueMap& fields, std::string file, std::string place,
                SceneObject* object = nullptr);

    SceneObject* object() const { return object_; }
    bool has(std::string_view key) const;
    const QuillFrameWork::Value* raw(std::string_view key);

    std::string text(std::string_view key, const std::string& fallback = "");
    float number(std::string_view key, float fallback = 0.f);
    int integer(std::string_view key, int fallback = 0);
    bool flag(std::string_view key, bool fallback = false);
    Vector2 vector2(std::string_view key, Vector2 fallback = {});
    Vector3 vector3(std::string_view key, Vector3 fallback = {});
    // [r, g, b] or [r, g, b, a] as fractions, or "#rrggbb" / "#rrggbbaa".
    Color color(std::string_view key, Color fallback = Color::white());
    std::vector<std::string> texts(std::string_view key);
    std::vector<float> numbers(std::string_view key);

    void fail(std::string_view key, std::string_view message);
    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // Fields present but never read.
    std::vector<std::string> unusedKeys() const;
    std::string placeOf(std::string_view key) const;
    // Reports every field nobody read as unknown.
    void failUnused();
    // Takes over the errors of a reader of a nested part.
    void absorb(const FieldReader& nested);

private:
    const QuillFrameWork::Value* use(std::string_view key);

    const QuillFrameWork::ValueMap& fields_;
    std::string file_;
    std::string place_;
    SceneObject* object_;
    std::set<std::string, std::less<>> used_;
    std::vector<std::string> errors_;
};

// Runs f(reader, index) for each object of a list field, with a reader of
// its own (named "key[i]" in errors) whose unknown fields are reported;
// anything but a list of objects is reported on the parent.
template <typename F>
void eachObjectIn(FieldReader& parent, const std::string& file, const std::string& key, F f) {
    const QuillFrameWork::Value* v = parent.raw(key);
    if (!v) return;
    const QuillFrameWork::ValueList* list = v->asList();
    if (!list) {
        parent.fail(key, "expected a list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        std::string place = parent.placeOf(key) + "[" + std::to_string(i) + "]";
        const QuillFrameWork::ValueMap* m = (*list)[i].asMap();
        if (!m) {
            parent.fail(key + "[" + std::to_string(i) + "]", "expected an object");
            continue;
        }
        FieldReader r(*m, file, place);
        f(r, i);
        r.failUnused();
        parent.absorb(r);
    }
}

} // namespace QuillHost
