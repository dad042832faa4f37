#include "frame/Debuger.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"quill-sim: Quill's headless runner"};
    app.set_version_flag("--version", std::string("quill-sim ") + QUILL_VERSION);
    CLI11_PARSE(app, argc, argv);
    std::puts(app.help().c_str());
    return 0;
}
