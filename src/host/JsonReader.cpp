/*
 * Parses JSON text into the game's Value and turns failures into a message naming the file.
 * parseJson first checks the text against JsonLimits, then lets nlohmann build its tree, and
 * convert copies that tree into Values recursively.
 */
#include "host/JsonReader.h"

#include "core/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace QuillHost {

using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

namespace {

Value convert(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return Value(static_cast<long long>(j.get<long long>()));
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
        ValueList list;
        list.reserve(j.size());
        for (auto& item : j) list.push_back(convert(item));
        return Value(std::move(list));
    }
    case nlohmann::json::value_t::object: {
        ValueMap map;
        for (auto it = j.begin(); it != j.end(); ++it) map.emplace(it.key(), convert(it.value()));
        return Value(std::move(map));
    }
    // Covers nlohmann's remaining types, binary and discarded, which become an empty Value like
    // null.
    default: return Value();
    }
}

void lineAndColumn(std::string_view text, size_t byte, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    // An error at the end of the input can point one past the text.
    if (byte > text.size()) byte = text.size();
    // Written as i + 1 < byte because byte - 1 would wrap around for 0.
    for (size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

} // namespace

bool parseJson(std::string_view text, const std::string& file, Value& out, std::string& error) {
    if (std::string why = QuillFrameWork::JsonLimits::check(text); !why.empty()) {
        error = file + ": not readable (" + why + ")";
        return false;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(text.begin(), text.end());
        // Assigned only after parsing and conversion have succeeded, so a JSON error leaves out as
        // it was.
        out = convert(j);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 0, column = 0;
        // Only parse_error carries a byte position, and it derives from exception, so its handler
        // has to come first.
        lineAndColumn(text, e.byte, line, column);
        std::string what = e.what();
        // nlohmann's text starts with its own position; keep the reason.
        if (auto at = what.find(": "); at != std::string::npos) what = what.substr(at + 2);
        error = file + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": not valid JSON (" +
                what + ")";
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number out of range ("1e508") and the like: no position, the reason says what.
        std::string what = e.what();
        // Cuts off nlohmann's leading "[json.exception...]" tag and keeps the reason.
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        error = file + ": not valid JSON (" + what + ")";
        return false;
    }
}

} // namespace QuillHost
