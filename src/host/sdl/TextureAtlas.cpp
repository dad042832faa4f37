#include "host/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstddef>

namespace QuillHost {

bool TextureAtlas::fits(const Shelf& s, int w, int h, bool anyHeight) const {
    if (s.gone() || s.height < h) return false;
    // An empty shelf takes any lower picture and is cut to its height.
    if (s.live == 0) return w <= size_;
    if (!anyHeight && s.height * 3 > h * 4) return false;
    if (s.next + w <= size_) return true;
    return std::any_of(s.holes.begin(), s.holes.end(), [&](const Hole& o) { return o.width >= w; });
}

// The x where a picture w wide goes on the shelf: the tightest hole, else
// the shelf's free end.
int TextureAtlas::takeFrom(Shelf& s, int w) {
    auto best = s.holes.end();
    for (auto o = s.holes.begin(); o != s.holes.end(); ++o)
        if (o->width >= w && (best == s.holes.end() || o->width < best->width)) best = o;
    if (best != s.holes.end()) {
        const int x = best->x;
        best->x += w;
        best->width -= w;
        if (best->width == 0) s.holes.erase(best);
        return x;
    }
    const int x = s.next;
    s.next += w;
    return x;
}

int TextureAtlas::newShelf(int y, int height) {
    for (size_t i = 0; i < shelves_.size(); ++i)
        if (shelves_[i].gone()) {
            shelves_[i] = Shelf{y, height, 0, 0, {}};
            return int(i);
        }
    shelves_.push_back(Shelf{y, height, 0, 0, {}});
    return int(shelves_.size()) - 1;
}

void TextureAtlas::splitEmpty(int shelf, int h) {
    Shelf& s = shelves_[size_t(shelf)];
    const int rest = s.height - h;
    // Too thin a rest would only ever take slivers: leave it on the shelf.
    if (rest < std::max(4, h / 4)) return;
    const int y = s.y;
    s.height = h;
    newShelf(y + h, rest);
}

bool TextureAtlas::place(int width, int height, int& x, int& y, int& shelf) {
    const int w = width + gap_, h = height + gap_;
    if (width <= 0 || height <= 0 || w > size_ || h > size_) return false;
    int best = -1;
    for (int i = 0; i < int(shelves_.size()); ++i) {
        const Shelf& s = shelves_[size_t(i)];
        if (!fits(s, w, h, false)) continue;
        const Shelf* b = best < 0 ? nullptr : &shelves_[size_t(best)];
        // A shelf in use before an empty one; then the lowest.
        if (!b || (s.live > 0) > (b->live > 0) || ((s.live > 0) == (b->live > 0) && s.height < b->height)) best = i;
    }
    if (best >= 0 && shelves_[size_t(best)].live == 0) splitEmpty(best, h);
    if (best < 0 && top_ + h <= size_) {
        best = newShelf(top_, h);
        top_ += h;
    }
    // A full page still has room on taller shelves: better than a new page.
    if (best < 0) {
        for (int i = 0; i < int(shelves_.size()); ++i)
            if (fits(shelves_[size_t(i)], w, h, true) &&
                (best < 0 || shelves_[size_t(i)].height < shelves_[size_t(best)].height))
                best = i;
        if (best < 0) return false;
    }
    Shelf& s = shelves_[size_t(best)];
    x = takeFrom(s, w);
    y = s.y;
    ++s.live;
    ++live_;
    shelf = best;
    return true;
}

void TextureAtlas::emptied(int shelf) {
    Shelf* s = &shelves_[size_t(shelf)];
    s->next = 0;
    s->holes.clear();
    // Join the empty shelves just below and above.
    for (bool joined = true; joined;) {
        joined = false;
        for (Shelf& o : shelves_) {
            if (&o == s || o.gone() || o.live > 0) continue;
            if (o.y + o.height == s->y) {
                o.height += s->height;
                *s = Shelf{};
                s = &o;
                joined = true;
            } else if (s->y + s->height == o.y) {
                s->height += o.height;
                o = Shelf{};
                joined = true;
            }
        }
    }
    // The topmost empty shelf gives its height back to the page.
    if (s->y + s->height == top_) {
        top_ = s->y;
        *s = Shelf{};
    }
}

bool TextureAtlas::free(int shelf, int x, int width) {
    if (shelf >= 0 && shelf < int(shelves_.size()) && !shelves_[size_t(shelf)].gone() &&
        shelves_[size_t(shelf)].live > 0) {
        Shelf& s = shelves_[size_t(shelf)];
        --s.live;
        if (s.live == 0) {
            emptied(shelf);
        } else {
            Hole hole{x, width + gap_};
            auto at = std::lower_bound(s.holes.begin(), s.holes.end(), hole.x,
                                       [](const Hole& o, int v) { return o.x < v; });
            at = s.holes.insert(at, hole);
            // Join the holes either side.
            if (at + 1 != s.holes.end() && at->x + at->width == (at + 1)->x) {
                at->width += (at + 1)->width;
                s.holes.erase(at + 1);
            }
            if (at != s.holes.begin() && (at - 1)->x + (at - 1)->width == at->x) {
                (at - 1)->width += at->width;
                at = s.holes.erase(at) - 1;
            }
            // A hole at the shelf's end hands its room back to the end.
            if (at->x + at->width == s.next) {
                s.next = at->x;
                s.holes.erase(at);
            }
        }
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
