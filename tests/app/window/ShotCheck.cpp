// quill-shot-check: says whether a screenshot of the game shows the table.
//   quill-shot-check <file.png> [--table] [--paper-at x y w h]... [--desk-at x y w h]...
// --table     the picture is not blank, not one colour, and holds both light
//             paper and the warm dark desk
// --paper-at  most of that area (x, y from the top-left, in pixels of a
//             1280 x 720 picture, scaled to the real size) is paper
// --desk-at   hardly any of that area is paper
// Exit code 0 when every check holds; the figures go to standard output.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// One pixel with channels from 0 to 255. Paper and desk are told apart by brightness alone, and
// both need red at least as strong as blue, which neutral grey meets as well. Brightness from 110
// to 140 is neither, so the two shares need not add up to 100%.
struct Pixel {
    int r, g, b;
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    bool paper() const { return luma() > 140.0 && r >= b; }
    bool desk() const { return luma() < 110.0 && r >= b; }
};

struct Picture {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    // Rows lie one after another. Nothing is checked here, so callers have to keep x and y inside
    // the picture.
    const Pixel& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

bool load(const char* path, Picture& out) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) {
        std::printf("%s: cannot be read: %s\n", path, IMG_GetError());
        return false;
    }
    // Brings any file format to four bytes per pixel in the order red, green, blue, alpha, which
    // the fixed offsets in the copy loop rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.px.resize(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        // Steps by pitch, not by width x 4, because SDL may pad the end of a row.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) out.px[size_t(y) * size_t(s->w) + size_t(x)] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
    SDL_FreeSurface(s);
    return true;
}

bool checkTable(const Picture& p) {
    double sum = 0, sum2 = 0;
    size_t paper = 0, desk = 0;
    // One bin for each colour at 4 bits per channel, 16 x 16 x 16 = 4096. Pixel (200, 120, 40)
    // shrinks to 12, 7, 2 and lands in bin 12 x 256 + 7 x 16 + 2 = 3186, so close shades count as
    // one colour.
    std::vector<size_t> bins(4096);
    for (const Pixel& q : p.px) {
        double l = q.luma();
        sum += l;
        sum2 += l * l;
        paper += q.paper();
        desk += q.desk();
        ++bins[size_t((q.r >> 4) << 8 | (q.g >> 4) << 4 | (q.b >> 4))];
    }
    double n = double(p.px.size());
    // The spread comes from the mean of the squares minus the square of the mean. On a flat
    // picture rounding can push that just below 0, and max keeps the root from becoming NaN.
    double mean = sum / n, sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
    size_t colours = 0, biggest = 0;
    for (size_t b : bins) {
        colours += b > 0;
        biggest = std::max(biggest, b);
    }
    double paperShare = double(paper) / n, deskShare = double(desk) / n, biggestShare = double(biggest) / n;
    std::printf("  %dx%d, brightness %.1f +- %.1f, %zu colours, biggest colour %.1f%%, paper %.1f%%, desk %.1f%%\n", p.w,
                p.h, mean, sd, colours, biggestShare * 100, paperShare * 100, deskShare * 100);
    bool ok = true;
    // Notes a failure and carries on, so one run lists each condition that does not hold.
    auto need = [&](bool cond, const char* what) {
        if (!cond) {
            std::printf("  FAIL: %s\n", what);
            ok = false;
        }
    };
    need(p.w >= 640 && p.h >= 360, "the picture is smaller than 640 x 360");
    need(sd >= 18.0, "the picture is nearly blank (too little contrast)");
    need(colours >= 300, "the picture has too few colours (a placeholder or a flat fill)");
    need(biggestShare < 0.5, "one colour covers half the picture");
    need(paperShare >= 0.04, "no light paper cards to be seen");
    need(deskShare >= 0.15, "no dark desk to be seen");
    return ok;
}

double paperShareIn(const Picture& p, const int box[4]) {
    // A 1920 x 1080 picture gives a factor of 1.5: the box 100 200 40 60 then covers x from 150 to
    // 209 and y from 300 to 389.
    double kx = double(p.w) / 1280.0, ky = double(p.h) / 720.0;
    int x0 = int(box[0] * kx), y0 = int(box[1] * ky), x1 = int((box[0] + box[2]) * kx), y1 = int((box[1] + box[3]) * ky);
    size_t paper = 0, n = 0;
    // Cuts the box to the picture, as at() does no checking. A box wholly outside leaves n at 0
    // and counts as holding no paper.
    for (int y = std::max(0, y0); y < std::min(p.h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.w, x1); ++x) {
            paper += p.at(x, y).paper();
            ++n;
        }
    return n ? double(paper) / double(n) : 0.0;
}

} // namespace

// Runs the options in the order given. The exit code is 1 for an unreadable picture or a failed
// check and 2 for wrong usage, which wins even when earlier checks have failed.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quill-shot-check <file.png> [--table] [--paper-at x y w h] [--desk-at x y w h]\n");
        return 2;
    }
    Picture pic;
    std::printf("%s\n", argv[1]);
    if (!load(argv[1], pic)) return 1;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        std::string opt = argv[i];
        if (opt == "--table") {
            // The check stands before ok, so it still runs and prints its figures after an earlier
            // failure.
            ok = checkTable(pic) && ok;
        } else if ((opt == "--paper-at" || opt == "--desk-at") && i + 4 < argc) {
            int box[4];
            // Moves i over the four numbers while reading them; the condition above has made sure
            // that they exist.
            for (int k = 0; k < 4; ++k) box[k] = std::atoi(argv[++i]);
            double share = paperShareIn(pic, box);
            bool wantPaper = opt == "--paper-at";
            // The limits leave a gap: an area with 30% paper passes neither as paper nor as desk.
            bool good = wantPaper ? share >= 0.45 : share <= 0.15;
            std::printf("  %s %d %d %d %d: paper %.1f%% %s\n", opt.c_str(), box[0], box[1], box[2], box[3], share * 100,
                        good ? "ok" : "FAIL");
            ok = ok && good;
        } else {
            std::fprintf(stderr, "unknown or incomplete option %s\n", opt.c_str());
            return 2;
        }
    }
    return ok ? 0 : 1;
}
