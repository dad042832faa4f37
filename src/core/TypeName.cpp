/*
 * Turns a type_info into a short class name by demangling it and then cutting the leading
 * namespaces.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace QuillFrameWork {
namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free; if it fails, the raw name is
    // used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

// Drops the namespaces of the outermost name only, so template arguments
// keep theirs: "a::Box<b::C>" -> "Box<b::C>".
std::string stripNamespaces(const std::string& name) {
    size_t cut = 0;
    int depth = 0;
    // Only a "::" at depth 0 moves the cut. "(anonymous namespace)::Foo" gives "Foo", because the
    // bracket has closed before the "::".
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

} // namespace

std::string readableTypeName(const std::type_info& type) {
    return stripNamespaces(demangle(type.name()));
}

} // namespace QuillFrameWork
