#include "host/sdl/TextureAtlas.h"

#include <cstddef>

namespace QuillHost {

bool TextureAtlas::place(int width, int height, int& x, int& y, int& shelf) {
    const int w = width + gap_, h = height + gap_;
    if (width <= 0 || height <= 0 || w > size_ || h > size_) return false;
    int best = -1;
    for (int i = 0; i < int(shelves_.size()); ++i) {
        const Shelf& s = shelves_[std::size_t(i)];
        if (s.height >= h && s.height * 3 <= h * 4 && s.next + w <= size_ &&
            (best < 0 || s.height < shelves_[std::size_t(best)].height))
            best = i;
    }
    if (best < 0) {
        if (top_ + h > size_) return false;
        shelves_.push_back({top_, h, 0, 0});
        top_ += h;
        best = int(shelves_.size()) - 1;
    }
    Shelf& s = shelves_[std::size_t(best)];
    x = s.next;
    y = s.y;
    s.next += w;
    ++s.live;
    ++live_;
    shelf = best;
    return true;
}

bool TextureAtlas::free(int shelf) {
    if (shelf >= 0 && shelf < int(shelves_.size())) {
        Shelf& s = shelves_[std::size_t(shelf)];
        if (s.live > 0 && --s.live == 0) s.next = 0;
    }
    if (live_ > 0) --live_;
    if (live_ == 0) clear();
    return live_ == 0;
}

void TextureAtlas::clear() {
    shelves_.clear();
    top_ = 0;
    live_ = 0;
}

} // namespace QuillHost
