/*
 * Splits a condition string into its fields and says in words what is wrong with it. check tests
 * the field count, then the first card word, then the right-hand side, and last the field name
 * with the symbols it allows. It returns at the first fault, so a string with several shows one at
 * a time.
 */
#include "data/ConditionString.h"

#include <charconv>

namespace QuillFrameWork {
namespace {

// Characters, not bytes: a single full-width character is still "one".
size_t characterCount(std::string_view text) {
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are skipped, so a three-byte
    // character adds 1.
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool isComparison(std::string_view symbol) {
    for (std::string_view s : {"=", "!=", ">=", ">", "<=", "<"})
        if (symbol == s) return true;
    return false;
}

} // namespace

bool ConditionString::isEmpty(std::string_view text) { return characterCount(text) <= 1; }

std::vector<std::string> ConditionString::split(std::string_view text) {
    std::vector<std::string> fields;
    size_t from = 0;
    while (true) {
        size_t bar = text.find('|', from);
        fields.emplace_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        // The rest after the last bar is a field even when empty: "a|b|" has three.
        if (bar == std::string_view::npos) return fields;
        from = bar + 1;
    }
}

// Does not trim, so " 5" fails here. out may be written even on failure: "5x" stores 5 and then
// fails the end test.
bool ConditionString::readInteger(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars reads a minus sign but not a plus.
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

bool ConditionString::isCardWord(std::string_view word) {
    return word == "self" || word == "target" || word == "source" || word == "heart";
}

std::string ConditionString::check(std::string_view text) {
    if (isEmpty(text)) return {};
    std::vector<std::string> fields = split(text);
    if (fields.size() != 4) return "has " + std::to_string(fields.size()) + " fields, not 4 (card|field|symbol|value)";
    const std::string& subject = fields[0];
    const std::string& field = fields[1];
    const std::string& symbol = fields[2];
    const std::string& other = fields[3];
    if (!isCardWord(subject)) return "\"" + subject + "\" is not a card (self, target, source or heart)";
    // Only whether the text parses matters; the value is not used.
    int number = 0;
    if (!isCardWord(other) && !readInteger(other, number))
        return "\"" + other + "\" is neither a card nor a whole number";
    if (field == "point" || field == "life") {
        if (!isComparison(symbol)) return "\"" + symbol + "\" is not a comparison (=, !=, >=, >, <=, <)";
        return {};
    }
    // These fields have no order, so "self|skill|>|3" passes the tests above and fails here.
    if (field == "skill" || field == "slot") {
        if (symbol != "=" && symbol != "!=") return "\"" + field + "\" is compared with = or != only, not \"" + symbol + "\"";
        return {};
    }
    return "\"" + field + "\" is not a field (point, life, skill or slot)";
}

} // namespace QuillFrameWork
