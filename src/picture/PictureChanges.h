#pragma once
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "model/Element.h"

namespace cse {

struct DocumentSession;

// What a picture draws of one element, of everything else, and of the whole, as
// PictureChanges keeps it from one picture to the next.
struct DrawnElement {
    bool used = false, selected = false;
    std::array<int32_t, 4> x{}, y{};
    std::array<bool, 4> cornerSelected{}, anchor{};
    std::array<int, 4> side{};
    std::array<bool, 4> linked{};
    bool operator==(const DrawnElement&) const = default;
};
struct DrawnFrame {
    QSize size;
    double ratio = 0, scaleX = 0, scaleY = 0;
    int32_t spacing = 0;
    bool grid = false, snap = false, numbering = false, labels = false, wireframe = false,
         started = false;
    bool operator==(const DrawnFrame&) const = default;
};
struct PictureRecord {
    DrawnFrame frame;
    std::array<DrawnElement, kMaxElements + 1> drawn;
    // The device pixels each slot's drawing may cover, clipped to the image.
    std::array<QRect, kMaxElements + 1> covers;
};

// Where a picture of the cross section can differ from the one drawn before it, told from
// what the picture is made of rather than from its pixels: a drag step changes one
// element's pixels, and comparing only around it is much cheaper than comparing the whole.
class PictureChanges {
  public:
    // The box of device pixels of an image of `size` at `ratio` outside which the picture of
    // `state` is pixel for pixel the picture last recorded: the union, over the elements
    // whose drawing changed, of the boxes they covered before and cover now. The whole image
    // the first time, after `forget`, and whenever anything but the elements changed (the
    // size, the ratio, the view, a switch or the spacing the picture reads). Records `state`
    // as the one last drawn.
    QRect since(const DocumentSession& state, QSize size, double ratio);
    // The next picture is held against nothing.
    void forget() { last.reset(); }

  private:
    std::optional<PictureRecord> last;
};

} // namespace cse
