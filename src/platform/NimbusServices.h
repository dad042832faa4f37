#pragma once
// The names the account bridge's two services go by: the service names in
// commands and the native class names each registers under.
namespace QuillFrameWork::NimbusServices {

constexpr const char* Core = "NimbusCoreService";
constexpr const char* Login = "NimbusLoginService";
constexpr const char* CoreInterface = "quill.nimbus.ICoreService";
constexpr const char* CoreImplementation = "quill.nimbus.CoreService";
constexpr const char* LoginInterface = "quill.nimbus.ILoginService";
constexpr const char* LoginImplementation = "quill.nimbus.LoginService";

} // namespace QuillFrameWork::NimbusServices
