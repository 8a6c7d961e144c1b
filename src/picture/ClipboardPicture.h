#pragma once
#include <QByteArray>

namespace cse {

class Grid;
struct ElementTable;
struct Settings;

// The SVG of a set of elements as File > Export draws it at factor 1, with the view switches
// and grid of `settings` and `grid`: the picture form Copy puts on the desktop's clipboard.
// Empty when the encoder failed.
QByteArray elementsSvg(const ElementTable& elements, const Settings& settings, const Grid& grid);

} // namespace cse
