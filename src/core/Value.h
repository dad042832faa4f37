#pragma once
// The small dynamic value used by parameter maps, message payloads and other
// loosely typed bags: none, int, float, bool, text, list, map or an object
// pointer. Conversions between the scalar kinds follow the usual rules (text
// parses as a number); a value that cannot convert yields the caller's default.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace QuillFrameWork {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

struct ObjectRef {
    void* pointer = nullptr;
    std::type_index type = typeid(void);
    bool operator==(const ObjectRef& o) const { return pointer == o.pointer; }
};

class Value {
public:
    enum class Kind { None, Int, Float, Bool, Text, List, Map, Object };

    Value() = default;
    Value(int v) : data_(v) {}
    Value(long v) : data_(static_cast<int>(v)) {}
    Value(long long v) : data_(static_cast<int>(v)) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(bool v) : data_(v) {}
    Value(std::nullptr_t) {}
    // A null text pointer reads as none rather than crashing.
    Value(const char* v) { if (v) data_ = std::string(v); }
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueList v) : data_(std::make_shared<ValueList>(std::move(v))) {}
    Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}
    template <typename T>
    static Value object(T* pointer) { return Value(ObjectRef{static_cast<void*>(pointer), typeid(T)}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

    int toInt(int fallback = 0) const;
    float toFloat(float fallback = 0.f) const;
    bool toBool(bool fallback = false) const;
    std::string toText(const std::string& fallback = "") const;
    const ValueList* asList() const;
    const ValueMap* asMap() const;
    ValueList* asList();
    ValueMap* asMap();
    template <typename T>
    T* toObject() const {
        if (auto* r = std::get_if<ObjectRef>(&data_); r && r->type == typeid(T)) return static_cast<T*>(r->pointer);
        return nullptr;
    }

    // Map and list access; a missing key or index reads as none.
    const Value& operator[](const std::string& key) const;
    const Value& at(size_t index) const;

    bool operator==(const Value& other) const;

    // JSON text round trip (object pointers are written as null). Reading
    // never throws: text over JsonLimits or not JSON yields none, `ok` false
    // and the reason in `error`.
    std::string toJson() const;
    static Value fromJson(const std::string& text, bool* ok = nullptr, std::string* error = nullptr);

private:
    explicit Value(ObjectRef r) : data_(r) {}
    std::variant<std::monostate, int, float, bool, std::string, std::shared_ptr<ValueList>,
                 std::shared_ptr<ValueMap>, ObjectRef>
        data_;
};

// Reads from a map by key with a default for a missing or none value.
int getInt(const ValueMap& map, const std::string& key, int fallback = 0);
float getFloat(const ValueMap& map, const std::string& key, float fallback = 0.f);
bool getBool(const ValueMap& map, const std::string& key, bool fallback = false);
std::string getText(const ValueMap& map, const std::string& key, const std::string& fallback = "");

} // namespace QuillFrameWork
