// Speed of the problem list: every check over a full drawing (all 50 slots in use, so every
// pair is looked at), the work the Problems panel does after each change. The drawing is
// the one the repaint benchmarks draw: 50 squares of 16 units in 5 rows of 10, each linked
// to its neighbours, so each square touches up to eight others and the pair checks cannot
// pass them by their boxes. Held to half a bare factor-1 repaint (EditorBench.cpp prints
// the ratio).
#include <benchmark/benchmark.h>

#include "model/Element.h"
#include "problems/Checks.h"

namespace cse {

namespace {
ElementTable FullDrawing() {
    ElementTable table;
    table.create({{{-50, 50}, {-50, -50}, {50, -50}, {50, 50}}});
    for (int n = 1; n <= kMaxElements; ++n) {
        const int col = (n - 1) % 10, row = (n - 1) / 10;
        const int left = -80 + col * 16, top = 40 - row * 16;
        table[n].init(true, {{{left, top}, {left, top - 16}, {left + 16, top - 16}, {left + 16, top}}});
    }
    const auto link = [&](int i, Side a, int j, Side b) {
        auto& ci = table[i].connections[a + 1];
        auto& cj = table[j].connections[b + 1];
        ci.otherSlot = j, ci.otherSide = b, ci.connected = true;
        cj.otherSlot = i, cj.otherSide = a, cj.connected = true;
    };
    for (int n = 1; n <= kMaxElements; ++n) {
        if (n % 10 != 0) link(n, RightSide, n + 1, LeftSide);
        if (n + 10 <= kMaxElements) link(n, BottomSide, n + 10, TopSide);
    }
    return table;
}

void ProblemsFullDrawing(benchmark::State& bs) {
    const ElementTable table = FullDrawing();
    // Only the full table is wrong with it: a check that found more would be measuring the
    // making of texts, not the checks.
    if (findProblems(table).size() != 1) bs.SkipWithError("the drawing has other problems");
    for (auto _ : bs) benchmark::DoNotOptimize(findProblems(table));
}
} // namespace

BENCHMARK(ProblemsFullDrawing)->Name("Problems/fullDrawing")->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace cse
