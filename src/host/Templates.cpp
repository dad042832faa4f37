#include "host/Templates.h"
namespace QuillHost {
struct TemplateNode {};
struct Templates::Entry {};
Templates::Templates(Host& host) : host_(host) {}
Templates::~Templates() = default;
bool Templates::exists(std::string_view) { return false; }
SceneObject* Templates::instantiate(std::string_view, SceneObject*) { return nullptr; }
} // namespace QuillHost
