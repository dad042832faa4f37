#pragma once
// Readable class names for log lines and error texts. A class may give its
// own name with `static std::string_view className()`; otherwise the
// compiler's name is demangled and stripped of its namespaces.
#include <string>
#include <string_view>
#include <typeinfo>

namespace QuillFrameWork {

// "QuillFrameWork::MessageCenter" -> "MessageCenter".
std::string readableTypeName(const std::type_info& type);

template <class T>
std::string typeNameOf() {
    if constexpr (requires { T::className(); })
        return std::string(T::className());
    else
        return readableTypeName(typeid(T));
}

} // namespace QuillFrameWork
