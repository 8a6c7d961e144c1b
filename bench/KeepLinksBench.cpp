// One drag step of a full drawing with Keep Links While Dragging on, with its repaint, held
// against `DragStep/withRepaint` of the same run (bench/EditorBench.cpp prints the ratio).
// The drawing is the one DragStep drags: 50 squares of 16 units in 5 rows of 10, each linked
// to its neighbours (85 links), with numbers, side labels and the grid shown. Here only every
// other element (a checkerboard) is selected and dragged; the switch takes along every
// corner of the others that a link holds on a dragged corner, so the whole drawing moves but
// for the two outer corners no link reaches, and every link holds.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "editor/DocumentSession.h"
#include "editor/Gestures.h"
#include "editor/Measurements.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {

// The repaint the window makes, as DragStep's host makes it: a new back buffer every time,
// the picture drawn into it and copied onto the surface's image.
class RepaintingHost : public Host {
  public:
    explicit RepaintingHost(const DocumentSession& state)
        : state(state), surface(200, 198, QImage::Format_RGB32) {}
    void drawingChanged() override {
        QImage back(surface.size(), QImage::Format_RGB32);
        paintCrossSection(state, back, cache);
        QPainter p(&surface);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, back);
    }

  private:
    const DocumentSession& state;
    QImage surface;
    PictureCache cache;
};

struct KeptLinksDrag {
    KeptLinksDrag() {
        state.program.appStarted = true;
        state.windowReady = true;
        state.attachHost(&host);
        state.program.settings.numbering = state.program.settings.sideLabels =
            state.program.settings.gridVisible = true;
        state.program.settings.gridSpacing = 10;
        state.program.keepLinksWhileDragging = true;
        updateScales(state.view, 200, 198);
        for (int n = 1; n <= kMaxElements; ++n) {
            const int col = (n - 1) % 10, row = (n - 1) / 10;
            const int left = -80 + col * 16, top = 40 - row * 16;
            state.elements[n].init(true, {{{left, top}, {left, top - 16}, {left + 16, top - 16},
                                           {left + 16, top}}});
            state.elements[n].selected = (col + row) % 2 == 0;
        }
        rebaseCorners(state.elements);
        for (int n = 1; n <= kMaxElements; ++n) {
            if (n % 10 != 0) link(n, RightSide, n + 1, LeftSide);
            if (n + 10 <= kMaxElements) link(n, BottomSide, n + 10, TopSide);
        }
        // On element 1, selected, and past the threshold: every further move is one step.
        const Point press = modelToScreen(state.view, {-72, 32});
        surfaceMousePress(state, press);
        surfaceMouseMove(state, {press.x + 10, press.y});
        at = {press.x + 10, press.y};
    }
    void link(int i, Side a, int j, Side b) {
        auto& ci = state.elements[i].connections[a + 1];
        auto& cj = state.elements[j].connections[b + 1];
        ci.otherSlot = j, ci.otherSide = b, ci.connected = true;
        cj.otherSlot = i, cj.otherSide = a, cj.connected = true;
    }
    // Back and forth by one grid step, as DragStep's steps go.
    void Step() {
        at.x += forward ? 10 : -10;
        forward = !forward;
        surfaceMouseMove(state, at);
    }
    int Links() const {
        int links = 0;
        for (const Element& e : std::as_const(state.elements))
            for (const Connection& c : e.connections) links += c.connected ? 1 : 0;
        return links / 2;
    }

    ProgramSession program;
    DocumentSession state{program};
    RepaintingHost host{state};
    Point at;
    bool forward = false;
};

void KeepLinksDragStep(benchmark::State& bs) {
    KeptLinksDrag drag;
    const Drag* dragging = drag.state.selectionTool.dragging();
    for (auto _ : bs) drag.Step();
    // What the figure is of: a drag that took the other elements' corners along and broke
    // no link.
    if (!dragging || dragging->moving.takenAlong() == 0)
        bs.SkipWithError("the drag took no linked corner along");
    else if (drag.Links() != 85)
        bs.SkipWithError("a link broke");
    bs.counters["takenAlong"] = dragging ? dragging->moving.takenAlong() : 0;
}

const bool kRegistered = [] {
    // As EditorBench.cpp registers its own: the median of five runs.
    benchmark::RegisterBenchmark("KeepLinksDragStep/withRepaint", KeepLinksDragStep)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    return true;
}();

} // namespace

} // namespace cse
