// quill-gen-art: the picture tools.
//   quill-gen-art sheet [--resources DIR] [--out DIR] [--scale S]
//       one contact sheet PNG per card kind (and the portraits, the card
//       backs and the shared parts), every picture with its name
//   quill-gen-art hashes [--resources DIR] [--scale S]
//       a hash of every recipe's pixels at the card's picture size, one line
//       each ("name hash"), to compare runs and machines
#include "gen/art/ContactSheet.h"
#include "gen/art/PngWriter.h"
#include "gen/art/PictureHashes.h"

#include "host/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: quill-gen-art sheet [--resources DIR] [--out DIR] [--scale S]\n"
                         "       quill-gen-art hashes [--resources DIR] [--scale S]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::string resources, out = "contact-sheets";
    float scale = 1.f;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--resources") resources = argv[++i];
        else if (a == "--out") out = argv[++i];
        else if (a == "--scale") scale = std::strtof(argv[++i], nullptr);
        else return usage();
    }
    if (scale < 0.25f || scale > 4.f) {
        std::fprintf(stderr, "--scale is from 0.25 to 4\n");
        return 2;
    }
    auto& res = QuillHost::Resources::instance();
    res.setRoot(resources.empty() ? QuillHost::Resources::defaultRoot() : resources);
    std::vector<std::string> problems;
    if (command == "sheet") {
        std::error_code ec;
        fs::create_directories(out, ec);
        for (const QuillGen::Sheet& sheet : QuillGen::ContactSheet::collect(problems)) {
            QuillHost::SpriteImage img = QuillGen::ContactSheet::draw(sheet, scale, problems);
            fs::path path = fs::path(out) / (sheet.name + ".png");
            if (!QuillGen::PngWriter::write(path.string(), img.width(), img.height(), img.toBytes())) {
                std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
                return 1;
            }
            std::printf("%3zu pictures  %s\n", sheet.entries.size(), path.string().c_str());
        }
    } else if (command == "hashes") {
        for (const auto& [name, hash] : QuillGen::PictureHashes::all(scale, problems))
            std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(hash));
    } else {
        return usage();
    }
    for (const std::string& p : problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
