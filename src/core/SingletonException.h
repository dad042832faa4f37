#pragma once
// Raised when a second instance of a singleton class is constructed.
#include <stdexcept>
#include <string>

namespace QuillFrameWork {

class SingletonException : public std::runtime_error {
public:
    explicit SingletonException(const std::string& typeName)
        : std::runtime_error("This " + typeName + " Singleton Instance is not null !!!") {}
};

} // namespace QuillFrameWork
