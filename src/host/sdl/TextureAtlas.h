#pragma once
// Where pictures go on one square atlas page: shelves of rows, each picture
// on the lowest shelf tall enough for it (not more than a third taller), a
// new shelf when none fits. A gap of empty pixels keeps neighbours from
// bleeding into each other under linear filtering.
//
// Room is given back as pictures are let go, so that texts that change
// every frame and sprites that come and go do not fill page after page
// while a few long-lived pictures hold each one: a picture's place on its
// shelf becomes a hole the next picture of that height may take; a shelf
// whose pictures are all let go can take a picture of any lower height
// (splitting off the rest), joins the empty shelves beside it, and gives
// its height back at the top of the page. The page starts over when none
// of its pictures is left.
#include <vector>

namespace QuillHost {

class TextureAtlas {
public:
    static constexpr int kDefaultGap = 2;
    explicit TextureAtlas(int size, int gap = kDefaultGap) : size_(size), gap_(gap) {}
    // The top-left corner and the shelf for a picture of width x height
    // pixels; false when the page has no room for it.
    bool place(int width, int height, int& x, int& y, int& shelf);
    // The picture placed at x on `shelf`, `width` pixels wide, is no longer
    // used; true when the page is empty.
    bool free(int shelf, int x, int width);
    void clear();
    int size() const { return size_; }
    // Pictures on the page still in use.
    int live() const { return live_; }
    // Share of the page's height taken by shelves.
    float used() const { return float(top_) / float(size_); }

private:
    struct Hole {
        int x = 0, width = 0;
    };
    struct Shelf {
        int y = 0, height = 0, next = 0, live = 0;
        std::vector<Hole> holes; // let-go places left of `next`, by x
        bool gone() const { return height == 0; }
    };
    bool fits(const Shelf& s, int w, int h, bool anyHeight) const;
    int takeFrom(Shelf& s, int w);
    void splitEmpty(int shelf, int h);
    void emptied(int shelf);
    int newShelf(int y, int height);

    int size_;
    int gap_;
    int top_ = 0;
    int live_ = 0;
    // Indices stay valid for the pictures placed on them: a shelf joined
    // into its neighbour is marked gone and its slot reused later.
    std::vector<Shelf> shelves_;
};

} // namespace QuillHost
