#pragma once
// Where pictures go on one square atlas page: shelves of rows, each picture
// on the lowest shelf tall enough for it (not more than a third taller), a
// new shelf when none fits. A gap of empty pixels keeps neighbours from
// bleeding into each other under linear filtering. A shelf whose pictures
// are all let go is reused from its start, so texts that change every
// frame (a counter) keep taking the same room; the page starts over when
// none of its pictures is left.
#include <vector>

namespace QuillHost {

class TextureAtlas {
public:
    explicit TextureAtlas(int size, int gap = 2) : size_(size), gap_(gap) {}
    // The top-left corner and the shelf for a picture of width x height
    // pixels; false when the page has no room for it.
    bool place(int width, int height, int& x, int& y, int& shelf);
    // A picture on `shelf` is no longer used; true when the page is empty.
    bool free(int shelf);
    void clear();
    int size() const { return size_; }
    // Pictures on the page still in use.
    int live() const { return live_; }
    // Share of the page's height taken by shelves.
    float used() const { return float(top_) / float(size_); }

private:
    struct Shelf {
        int y = 0, height = 0, next = 0, live = 0;
    };
    int size_;
    int gap_;
    int top_ = 0;
    int live_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace QuillHost
