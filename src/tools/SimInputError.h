#pragma once
// A scenario script or a resource folder the runner cannot use. The message
// says what is wrong and where; the commands print it and exit with 2.
#include <stdexcept>
#include <string>

namespace QuillTools {

class SimInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace QuillTools
