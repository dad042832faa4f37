// quill: the desktop game.
#include "app/GameApp.h"
#include "host/AppServices.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before GameApp::run, whose result is the process's exit code in the normal case.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quill %s\n", QuillHost::AppServices::version().c_str());
        return 0;
    }
    return QuillApp::GameApp::run();
}
