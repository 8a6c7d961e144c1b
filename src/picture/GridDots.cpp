#include "picture/GridDots.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "picture/PictureSubject.h"
#include "picture/ImagePixels.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
// The lattice walks -130, -130 + S, ... up to 130 for the spacing's magnitude S; the
// first place is walked whatever the spacing.
const DotLattice& dotLattice(const PictureSubject& subject, const ViewTransform& view,
                             PictureCache& cache) {
    DotLattice& lattice = cache.dotLattice();
    const DotLattice::Key key{subject.settings.gridSpacing, subject.settings.snapToGrid,
                              subject.grid.started(), view.scaleX, view.scaleY};
    if (lattice.key == key) return lattice;
    PlaceTable& places = cache.places();
    places.useView(view);
    const int64_t step = std::llabs(int64_t{subject.settings.gridSpacing});
    lattice.places = 0;
    for (int64_t g = -DotLattice::kEnd; g <= DotLattice::kEnd; g += step) {
        const int32_t v = static_cast<int32_t>(g);
        const Point s = subject.grid.resolveToGrid({v, v});
        lattice.columns[lattice.places] = places.column(s.x);
        lattice.rows[lattice.places++] = places.row(s.y);
    }
    lattice.key = key;
    return lattice;
}
} // namespace

// Each row of dots is a few runs of pixels, written straight into the row. A dot is a
// square of the line's width with its pixel at the top-left.
void drawGridDots(const PictureSubject& subject, const ViewTransform& view, PictureCache& cache,
                  ImagePixels& pixels) {
    if (!subject.settings.gridVisible || subject.settings.gridSpacing == 0) return;
    const DotLattice& lattice = dotLattice(subject, view, cache);
    // Whether a square of the line's width at `at` reaches onto the pixels `first` to
    // `last` of the part drawn.
    auto onPart = [&pixels](int32_t at, int first, int last) {
        return int64_t{at} + pixels.line > first && at <= last;
    };
    std::array<int32_t, DotLattice::kMaxPlaces> columns, rows;
    int nColumns = 0, nRows = 0;
    for (int i = 0; i < lattice.places; ++i) {
        if (onPart(lattice.columns[i], pixels.left, pixels.right))
            columns[nColumns++] = lattice.columns[i];
        if (onPart(lattice.rows[i], pixels.top, pixels.bottom)) rows[nRows++] = lattice.rows[i];
    }
    // Two places can snap to one pixel; a dot drawn twice is the same dot. The columns
    // come in order unless a scale is negative.
    if (!std::is_sorted(columns.begin(), columns.begin() + nColumns))
        std::sort(columns.begin(), columns.begin() + nColumns);
    std::array<std::pair<int, int>, DotLattice::kMaxPlaces> runs; // first column, length
    int nRuns = 0;
    for (int i = 0; i < nColumns; ++i) {
        const int first = std::max(columns[i], pixels.left);
        const int end = static_cast<int>(
            std::min<int64_t>(int64_t{columns[i]} + pixels.line, int64_t{pixels.right} + 1));
        if (nRuns > 0 && runs[nRuns - 1].first + runs[nRuns - 1].second >= first) {
            auto& run = runs[nRuns - 1];
            run.second = std::max(run.second, end - run.first);
        } else {
            runs[nRuns++] = {first, end - first};
        }
    }
    // Long runs (a dense grid) are copied from the first row of dots, a block copy being
    // quicker than filling them afresh.
    constexpr int kLongRun = 64;
    const QRgb* firstRow = nullptr;
    for (int i = 0; i < nRows; ++i) {
        const int end = static_cast<int>(
            std::min<int64_t>(int64_t{rows[i]} + pixels.line, int64_t{pixels.bottom} + 1));
        for (int y = std::max(rows[i], pixels.top); y < end; ++y) {
            QRgb* row = pixels.rowPixels(y);
            for (int r = 0; r < nRuns; ++r) {
                const auto [first, length] = runs[r];
                if (firstRow && length >= kLongRun)
                    std::memcpy(row + first, firstRow + first, length * sizeof(QRgb));
                else
                    fillPixels(row + first, length, PictureSteps::kBlue);
            }
            if (!firstRow) firstRow = row;
        }
    }
}

} // namespace cse
