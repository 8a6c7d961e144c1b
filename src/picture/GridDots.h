#pragma once

namespace cse {

class ImagePixels;
class PictureCache;
struct PictureSubject;
struct ViewTransform;

// The grid's dots written straight into the image's rows (the part `pixels` draws), over the
// elements, when the grid is shown. Their places on the image are kept in the cache while the
// spacing, the snap switch and the view's scales stay as they are.
void drawGridDots(const PictureSubject& subject, const ViewTransform& view, PictureCache& cache,
                  ImagePixels& pixels);

} // namespace cse
