#include "host/FieldReader.h"
namespace QuillHost {
bool FieldReader::flag(std::string_view, bool fallback) { return fallback; }
int FieldReader::integer(std::string_view, int fallback) { return fallback; }
} // namespace QuillHost
