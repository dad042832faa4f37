#pragma once
// Points the resource root at the host test fixtures for one test, and back.
#include "host/Resources.h"

#include <string>

class FixtureResources {
public:
    FixtureResources() : saved_(QuillHost::Resources::instance().root()) {
        QuillHost::Resources::instance().setRoot(std::string(QUILL_TEST_FIXTURES) + "/host");
    }
    ~FixtureResources() { QuillHost::Resources::instance().setRoot(saved_); }
    FixtureResources(const FixtureResources&) = delete;
    FixtureResources& operator=(const FixtureResources&) = delete;

private:
    std::string saved_;
};
