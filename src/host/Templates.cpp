/*
 * Loads object templates from JSON and builds scene objects from them. loadAt() answers from the
 * cache or reads the text, and parse() has TemplateParser turn it into a tree of nodes; the parser
 * calls back for included templates, so these pass through the same cache. TemplateBuilder then
 * walks the nodes, applying an included template first and the including node's own values over
 * it. Failed loads stay in the cache with their error until loadFromText() replaces the entry or
 * clearCache() drops it.
 */
#include "host/Templates.h"

#include "host/ComponentRegistry.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/JsonReader.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "core/Debuger.h"

#include <optional>
#include <vector>

namespace QuillHost {

using QuillFrameWork::Debuger;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

// One component as written in the file. The fields no longer contain "type", and place is the
// position in the JSON, such as "children[0].components[1]", used in error messages.
struct TemplateComponent {
    std::string type;
    ValueMap fields;
    std::string place;
};

// One object of a template. The optionals keep "not written" apart from a written value: fill()
// sets just what is present, so a node that includes a template can override a part of it and
// leave the rest.
struct TemplateNode {
    std::string name;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<Vector3> position, rotation, scale;
    bool hasRect = false;
    std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, size;
    std::vector<TemplateComponent> components;
    std::vector<std::unique_ptr<TemplateNode>> children;
    // Not owned: it points at the template held by the cache, so it is valid only while that cache
    // entry lives.
    const Template* include = nullptr;
    std::string file; // for errors while building
};

Template::Template(std::string path, std::unique_ptr<TemplateNode> root) : path_(std::move(path)), root_(std::move(root)) {}
// Defined here because deleting the node tree needs the complete TemplateNode.
Template::~Template() = default;
const std::string& Template::name() const { return root_->name; }

// The outcome of loading one path. Once parsing is over it holds either a result or the error that
// stopped the load; while parsing is set there is no result yet.
struct Templates::Entry {
    std::unique_ptr<Template> result;
    std::string error;
    bool parsing = false; // on the include chain right now
};

namespace {

// A template loaded directly has depth 0 and its includes depth 1, so depth 32 is still accepted
// and 33 is refused. Cycles are caught separately by the parsing flag; this limits long chains of
// different files.
constexpr int kMaxIncludeDepth = 32;

// "ui/panels/Card" gives "Card"; a path without a slash is returned whole.
std::string lastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string join(const std::string& place, const std::string& key) { return place.empty() ? key : place + "." + key; }

} // namespace

// Reads the node tree of one file. Includes are loaded through the owning
// Templates, so they are cached and checked for cycles.
class TemplateParser {
public:
    TemplateParser(Templates& owner, std::string file, int depth,
                   const std::function<const Template*(std::string_view, int, std::string&)>& loadInclude)
        : file_(std::move(file)), depth_(depth), loadInclude_(loadInclude) {
        (void)owner;
    }

    // Reads one node and, through readChildren(), the nodes below it. Mistakes are collected
    // rather than ending the read, so a node comes back even from bad input and the caller must
    // look at errors() before using the tree.
    std::unique_ptr<TemplateNode> parseNode(const ValueMap& map, const std::string& place, bool isRoot,
                                            const std::string& defaultName) {
        auto node = std::make_unique<TemplateNode>();
        node->file = file_;
        FieldReader r(map, file_, place);
        if (r.has("include")) {
            std::string path = r.text("include");
            std::string why;
            node->include = path.empty() ? nullptr : loadInclude_(path, depth_ + 1, why);
            if (path.empty())
                r.fail("include", "expected the path of a template");
            else if (!node->include)
                r.fail("include", why);
        }
        // The name comes from the node itself, else from the root of the included template, else
        // from the default, which is the last part of the path for the root. A child has an empty
        // default, so without an include it must bring its own name.
        node->name = r.text("name", node->include ? node->include->name() : defaultName);
        if (!node->include && !isRoot && !r.has("name")) r.fail("name", "every child needs a name");
        if (r.has("active")) node->active = r.flag("active");
        if (r.has("tag")) node->tag = r.text("tag");
        if (r.has("position")) node->position = r.vector3("position");
        if (r.has("rotation")) node->rotation = r.vector3("rotation");
        if (r.has("scale")) node->scale = r.vector3("scale", Vector3::one());
        if (const Value* rect = r.raw("rect")) {
            const ValueMap* rm = rect->asMap();
            if (!rm) {
                r.fail("rect", "expected an object");
            } else {
                node->hasRect = true;
                FieldReader rr(*rm, file_, join(place, "rect"));
                if (rr.has("anchorMin")) node->anchorMin = rr.vector2("anchorMin");
                if (rr.has("anchorMax")) node->anchorMax = rr.vector2("anchorMax");
                // Shorthand for both anchors at one point. It is read after anchorMin and
                // anchorMax, so it wins when they are given too.
                if (rr.has("anchors")) {
                    Vector2 a = rr.vector2("anchors");
                    node->anchorMin = node->anchorMax = a;
                }
                if (rr.has("pivot")) node->pivot = rr.vector2("pivot");
                if (rr.has("position")) node->anchoredPosition = rr.vector2("position");
                if (rr.has("size")) node->size = rr.vector2("size");
                rr.failUnused();
                r.absorb(rr);
            }
        }
        readComponents(r, place, *node);
        readChildren(r, place, *node);
        // Must come after the two helpers: they read "components" and "children" through the same
        // reader, and those keys would otherwise count as unused.
        r.failUnused();
        for (auto& e : r.errors()) errors_.push_back(e);
        return node;
    }

    const std::vector<std::string>& errors() const { return errors_; }

private:
    void readComponents(FieldReader& r, const std::string& place, TemplateNode& node) {
        const Value* v = r.raw("components");
        if (!v) return;
        const ValueList* list = v->asList();
        if (!list) {
            r.fail("components", "expected a list");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = join(place, "components[" + std::to_string(i) + "]");
            const ValueMap* m = (*list)[i].asMap();
            if (!m) {
                errors_.push_back(file_ + ": " + at + ": expected an object");
                continue;
            }
            // A copy, because "type" is removed before the check below. The component does not
            // read that key itself, so failUnused() would object to it. The stripped map is also
            // what the builder uses later.
            ValueMap fields = *m;
            auto typeIt = fields.find("type");
            if (typeIt == fields.end() || typeIt->second.kind() != Value::Kind::Text) {
                errors_.push_back(file_ + ": " + join(at, "type") + ": every component needs a type");
                continue;
            }
            std::string type = typeIt->second.toText();
            fields.erase(typeIt);
            auto probe = ComponentRegistry::instance().create(type);
            if (!probe) {
                errors_.push_back(file_ + ": " + join(at, "type") + ": unknown component kind \"" + type + "\"");
                continue;
            }
            // Read once now, on a spare component, so a bad field fails the
            // load instead of the first instantiation.
            FieldReader check(fields, file_, at);
            probe->readFields(check);
            check.failUnused();
            for (auto& e : check.errors()) errors_.push_back(e);
            node.components.push_back({type, std::move(fields), at});
        }
    }

    void readChildren(FieldReader& r, const std::string& place, TemplateNode& node) {
        const Value* v = r.raw("children");
        if (!v) return;
        const ValueList* list = v->asList();
        if (!list) {
            r.fail("children", "expected a list");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = join(place, "children[" + std::to_string(i) + "]");
            const ValueMap* m = (*list)[i].asMap();
            if (!m) {
                errors_.push_back(file_ + ": " + at + ": expected an object");
                continue;
            }
            node.children.push_back(parseNode(*m, at, false, ""));
        }
    }

    std::string file_;
    int depth_;
    // A reference to the caller's function, which must outlive the parser; parse() keeps it in a
    // local variable.
    const std::function<const Template*(std::string_view, int, std::string&)>& loadInclude_;
    std::vector<std::string> errors_;
};

// Builds scene objects from nodes. Components wait for awake() until the
// whole tree stands, so a component can find its siblings and children.
class TemplateBuilder {
public:
    explicit TemplateBuilder(Host& host) : host_(host) {}

    SceneObject* build(const TemplateNode& node, SceneObject* parent, std::string_view leftOutTopKind = {}) {
        // The order matters: the object is marked as building before it gets components, and
        // awakeTree() runs after fill() has returned, when included parts, own components and
        // children are in place.
        SceneObject* o = host_.createObject(node.name, parent);
        o->building_ = true;
        leftOut_ = leftOutTopKind;
        // Remembers the top object so that fill() can limit the left-out kind to it; the same kind
        // on a child is still added.
        top_ = o;
        fill(*o, node);
        o->awakeTree();
        return o;
    }

    // The component of that kind on the node (or what it includes), read.
    Component* addComponent(const TemplateNode& node, std::string_view kind, SceneObject& o) {
        // Uses one matching component, even if the template has several of that kind. The building
        // mark holds back awake() until its fields are read.
        if (const TemplateComponent* spec = find(node, kind)) {
            o.building_ = true;
            Component* made = add(*spec, node, o);
            o.awakeTree();
            return made;
        }
        return nullptr;
    }

private:
    static const TemplateComponent* find(const TemplateNode& node, std::string_view kind) {
        for (const TemplateComponent& spec : node.components)
            if (spec.type == kind) return &spec;
        // A node's own components come before those of its include, and the search follows the
        // chain of includes down. Children are not searched.
        return node.include ? find(node.include->root(), kind) : nullptr;
    }
    Component* add(const TemplateComponent& spec, const TemplateNode& node, SceneObject& o) {
        auto made = ComponentRegistry::instance().create(spec.type);
        if (!made) return nullptr; // checked at load; a kind unregistered since then
        // Attached before its fields are read, so readFields() works on a component that already
        // belongs to its object.
        Component* c = o.addComponent(std::move(made));
        FieldReader r(spec.fields, node.file, spec.place, &o);
        c->readFields(r);
        return c;
    }

    // Applies a node to an object that exists already. The include is filled into the same object
    // first, so later values win: a node named "Header" that includes a template named "Card" ends
    // up as "Header". Components and children are added, not replaced, so those of the include
    // come first and the node's own follow.
    void fill(SceneObject& o, const TemplateNode& node) {
        if (node.include) fill(o, node.include->root());
        o.setName(node.name);
        if (node.tag) o.setTag(*node.tag);
        if (node.hasRect) {
            // Has to be asked before addRectTransform(), after which there is a rectangle in
            // either case. It is false when an included template has already made one, and then
            // the position set there is kept.
            bool fresh = o.rectTransform() == nullptr;
            RectTransform& r = o.addRectTransform();
            if (node.anchorMin) r.setAnchorMin(*node.anchorMin);
            if (node.anchorMax) r.setAnchorMax(*node.anchorMax);
            if (node.pivot) r.setPivot(*node.pivot);
            if (node.size) r.setSizeDelta(*node.size);
            // A fresh object sits on its anchors: adding the rectangle kept the
            // parent's origin, which is not the anchor point when the parent's
            // pivot is off centre (a number on a corner tag).
            if (node.anchoredPosition) r.setAnchoredPosition(*node.anchoredPosition);
            else if (fresh) r.setAnchoredPosition({});
        }
        if (node.position) o.setLocalPosition(*node.position);
        if (node.rotation) o.setLocalEulerAngles(*node.rotation);
        if (node.scale) o.setLocalScale(*node.scale);
        // The test is on the object, not the node, so a left-out kind is also skipped when it
        // comes from a template included at the top.
        for (const TemplateComponent& spec : node.components)
            if (&o != top_ || spec.type != leftOut_) add(spec, node, o);
        for (const auto& child : node.children) {
            SceneObject* c = host_.createObject(child->name, &o);
            c->building_ = true;
            fill(*c, *child);
        }
        if (node.active) o.setActive(*node.active);
    }

    Host& host_;
    std::string_view leftOut_;
    const SceneObject* top_ = nullptr;
};

Templates::Templates(Host& host) : host_(host) {}
Templates::~Templates() = default;

const Template* Templates::load(std::string_view path) { return loadAt(path, 0); }

bool Templates::exists(std::string_view path) {
    // The cache answers first: a template given through loadFromText() exists without a file,
    // while one that failed or is still being parsed does not, even if its file is there. Without
    // an entry just the file is looked for, so a later load() can still fail on its content.
    if (auto it = cache_.find(path); it != cache_.end()) return it->second->result != nullptr;
    return Resources::instance().findFile(path, {".json"}).has_value();
}

const Template* Templates::loadAt(std::string_view path, int depth) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        Entry& e = *it->second;
        // The entry is there but has no result yet, as its own parse is still running further up
        // the call stack.
        if (e.parsing) {
            lastError_ = "template " + std::string(path) + " includes itself";
            return nullptr;
        }
        // Restores the stored message, so lastError_ describes this call and not an earlier one;
        // it is empty for a good template.
        lastError_ = e.error;
        return e.result.get();
    }
    std::string key(path);
    auto text = Resources::instance().loadText(path, {".json"});
    if (!text) {
        // A missing file is remembered too, so asking again neither searches nor warns a second
        // time.
        auto entry = std::make_unique<Entry>();
        entry->error = "Template not found: " + key;
        lastError_ = entry->error;
        Debuger::LogWarning(entry->error);
        cache_.emplace(key, std::move(entry));
        return nullptr;
    }
    return parse(key, *text, depth);
}

const Template* Templates::parse(const std::string& path, std::string_view json, int depth) {
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    // Entered in the cache before parsing, so an include that leads back here finds the parsing
    // flag. If A includes B and B includes A, B's request for A is refused, B fails with that
    // reason, and A fails because B did. The entry lives on the heap, so the reference stays good
    // while nested includes add to the cache.
    cache_[path] = std::move(owned);
    entry.parsing = true;
    // The file name for messages: "ui/Card" becomes "ui/Card.json", and a path that already ends
    // in .json stays as it is.
    std::string file = path.size() > 5 && path.substr(path.size() - 5) == ".json" ? path : path + ".json";

    std::function<const Template*(std::string_view, int, std::string&)> include =
        [this](std::string_view inc, int d, std::string& why) -> const Template* {
        if (d > kMaxIncludeDepth) {
            why = "templates include each other too deeply (more than " + std::to_string(kMaxIncludeDepth) + ")";
            return nullptr;
        }
        if (auto it = cache_.find(inc); it != cache_.end() && it->second->parsing) {
            why = "including \"" + std::string(inc) + "\" makes a cycle (it is already being loaded)";
            return nullptr;
        }
        // Loading the include can run parse() again from inside this one. When it fails,
        // lastError_ holds its reason, which is passed up so that the outer message shows the
        // chain.
        const Template* t = loadAt(inc, d);
        if (!t) why = "cannot include \"" + std::string(inc) + "\": " + lastError_;
        return t;
    };

    Value v;
    std::string error;
    std::unique_ptr<TemplateNode> root;
    // Nothing to do here: the parser's message is in error already and root stays null, which the
    // check below treats as failure.
    if (!parseJson(json, file, v, error)) {
    } else if (!v.asMap()) {
        error = file + ": the top must be a JSON object";
    } else {
        TemplateParser parser(*this, file, depth, include);
        root = parser.parseNode(*v.asMap(), "", true, lastSegment(path));
        if (!parser.errors().empty()) {
            // One mistake rejects the whole template, and just the first is reported. Dropping the
            // root keeps a partly read tree from being instantiated.
            error = parser.errors().front();
            root.reset();
        }
    }
    // Reached on success and failure alike; an entry left marked would make later loads report
    // that the template includes itself.
    entry.parsing = false;
    if (!root) {
        entry.error = error;
        lastError_ = error;
        Debuger::LogError(error);
        return nullptr;
    }
    entry.result = std::make_unique<Template>(path, std::move(root));
    lastError_.clear();
    return entry.result.get();
}

// Puts the text under this path without looking for a file, and later loads of the path get this
// result. An earlier template of that path is destroyed first, so pointers to it end here,
// including those held by templates that include it.
const Template* Templates::loadFromText(std::string path, std::string_view json) {
    cache_.erase(path);
    return parse(path, json, 0);
}

SceneObject* Templates::instantiate(std::string_view path, SceneObject* parent) {
    const Template* t = load(path);
    return t ? instantiate(*t, parent) : nullptr;
}

SceneObject* Templates::instantiate(const Template& t, SceneObject* parent) {
    return TemplateBuilder(host_).build(t.root(), parent);
}

// Builds the tree without the components of topKind on its top object. addTopComponent() can put
// one on the object afterwards, read from the same template.
SceneObject* Templates::instantiateWithout(std::string_view path, SceneObject* parent, std::string_view topKind) {
    const Template* t = load(path);
    return t ? TemplateBuilder(host_).build(t->root(), parent, topKind) : nullptr;
}

// Null means either that the template did not load or that its top has no such kind. In the second
// case lastError_ is empty, since the load itself succeeded.
Component* Templates::addTopComponent(std::string_view path, std::string_view topKind, SceneObject& on) {
    const Template* t = load(path);
    return t ? TemplateBuilder(host_).addComponent(t->root(), topKind, on) : nullptr;
}

// Destroys the loaded templates, so pointers from load() must not be used afterwards. Remembered
// failures go as well, so a file that was missing or broken is read afresh.
void Templates::clearCache() { cache_.clear(); }

} // namespace QuillHost
