/*
 * Builds the message of a table error and keeps its parts; without a position, file() stays empty
 * and line() is 0.
 */
#include "data/TableLoadError.h"

namespace QuillFrameWork {

// The base is initialised before the members, so the message is built before file and detail are
// moved from.
TableLoadError::TableLoadError(std::string file, int line, std::string detail)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + detail),
      file_(std::move(file)),
      line_(line),
      detail_(std::move(detail)) {}

TableLoadError::TableLoadError(std::string message) : std::runtime_error(message), detail_(std::move(message)) {}

} // namespace QuillFrameWork
