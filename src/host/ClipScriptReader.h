#pragma once
// Reads the pictures of a clip from its JSON (resources/README.md, "Clips"):
// layers, key frames, repeats and the layers of an included clip.
#include "host/ClipScript.h"

#include <functional>
#include <memory>
#include <string>

namespace QuillHost {

class FieldReader;

class ClipScriptReader {
public:
    // The pictures of another clip by resource path, or none.
    using IncludeLoader = std::function<std::shared_ptr<const ClipScript>(const std::string& path)>;

    // Fills `script` from the fields of the clip's top object; errors go to
    // `fields` (with the file and the place).
    static void read(FieldReader& fields, const std::string& file, const IncludeLoader& include, ClipScript& script);

private:
    static void readLayer(FieldReader& r, const std::string& file, ClipScript& script);
    static void readKeys(FieldReader& r, const std::string& key, const std::string& file, std::vector<ClipKey>& keys);
};

} // namespace QuillHost
