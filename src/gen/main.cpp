// quill-gen-audio: writes Audio/Sound/*.wav and Audio/Music/*.mid into a
// resource folder from the recipes in SoundBook and MusicBook.
#include "gen/MusicBook.h"
#include "gen/SoundBook.h"
#include "gen/WaveWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// A seed from the file name, the same on every machine.
uint64_t seedOf(const std::string& text) {
    // The seed depends on the text alone, so adding or reordering sounds leaves the random samples
    // of the others unchanged.
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quill-gen-audio <resource folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    size_t total = 0;
    int failed = 0;
    // Prints and totals the size found on disk; a size that cannot be read counts as 0.
    auto report = [&](const fs::path& p) {
        std::error_code ec;
        auto size = fs::file_size(p, ec);
        total += ec ? 0 : size_t(size);
        std::printf("%8zu  %s\n", ec ? size_t(0) : size_t(size), p.string().c_str());
    };
    for (const auto& r : QuillGen::SoundBook::all()) {
        fs::path path = root / "Audio" / "Sound" / (r.file + ".wav");
        std::error_code ec;
        // The error code keeps this from throwing; if the folder is missing, the write below fails
        // and is counted.
        fs::create_directories(path.parent_path(), ec);
        // A fresh Synth per sound keeps one recipe's use of random numbers from shifting the next
        // one's.
        QuillGen::Synth synth(r.rate, seedOf(r.file));
        QuillGen::Signal s = r.make(synth);
        // A peak of 0.8 stays inside the -1 to 1 range to which WaveWriter clamps.
        QuillGen::Synth::normalise(s, 0.8f);
        if (!QuillGen::WaveWriter::write(path.string(), s, r.rate, r.bits)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failed;
            // One failure does not stop the run; the remaining files are still written and the
            // exit code becomes 1.
            continue;
        }
        report(path);
    }
    for (const auto& piece : QuillGen::MusicBook::all()) {
        fs::path path = root / "Audio" / "Music" / (piece.file + ".mid");
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (!piece.midi.write(path.string())) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failed;
            continue;
        }
        report(path);
    }
    std::printf("%zu bytes in all\n", total);
    return failed ? 1 : 0;
}
