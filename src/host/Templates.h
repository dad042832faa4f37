#pragma once
// Object templates: JSON files under the resource root, loaded by path
// without extension ("Prefabs/UI/Parts/CardProto"), parsed once and cached,
// instantiated under a parent. A template may include another, so a card
// face is written once. See resources/README.md for the format.
//
// A missing template gives none and one log line per path; a bad one (not
// JSON, or a wrong field) gives none and an error naming the file and the
// place in it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QuillHost {

class Component;
class Host;
class SceneObject;
struct TemplateNode;

class Template {
public:
    Template(std::string path, std::unique_ptr<TemplateNode> root);
    ~Template();
    const std::string& path() const { return path_; }
    const TemplateNode& root() const { return *root_; }
    // Name of the top object.
    const std::string& name() const;

private:
    std::string path_;
    std::unique_ptr<TemplateNode> root_;
};

class Templates {
public:
    explicit Templates(Host& host);
    ~Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // Null when missing or bad; see lastError().
    const Template* load(std::string_view path);
    bool exists(std::string_view path);
    SceneObject* instantiate(std::string_view path, SceneObject* parent);
    SceneObject* instantiate(const Template& t, SceneObject* parent);
    // The template built without the top object's components of one kind
    // (a window's frame without the window), and that component made apart
    // on an object, its fields read from the template: the two together
    // are what instantiate() makes, that component last on the top object.
    SceneObject* instantiateWithout(std::string_view path, SceneObject* parent, std::string_view topKind);
    Component* addTopComponent(std::string_view path, std::string_view topKind, SceneObject& on);

    // The error text of the last load that failed ("" after a success).
    const std::string& lastError() const { return lastError_; }
    // Parses a template from text under a made-up path (tests and tools).
    const Template* loadFromText(std::string path, std::string_view json);
    void clearCache();

private:
    struct Entry;
    const Template* parse(const std::string& path, std::string_view json, int depth);
    const Template* loadAt(std::string_view path, int depth);

    Host& host_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> cache_;
    std::string lastError_;
};

} // namespace QuillHost
