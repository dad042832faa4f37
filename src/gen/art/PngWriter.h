#pragma once
// Writes RGBA pictures as PNG files with nothing but the standard library:
// the image data goes into uncompressed deflate blocks, which every PNG
// reader takes. Big files, no dependency; the contact sheets are for looking.
#include <cstdint>
#include <string>
#include <vector>

namespace QuillGen {

class PngWriter {
public:
    // rgba: width x height pixels, 4 bytes each, rows top to bottom.
    static std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& rgba);
    static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    static uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
};

} // namespace QuillGen
