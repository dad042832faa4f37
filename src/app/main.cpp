#include "frame/Debuger.h"

#include <cstdio>
#include <string>

using QuillFrameWork::Debuger;

int main() {
    Debuger::Log(std::string("Quill ") + QUILL_VERSION + " starting");
    std::printf("Quill %s\n", QUILL_VERSION);
    return 0;
}
