// Speed of the editor's hot paths, each printed beside the floor it is held to:
// - a full repaint (the picture drawn into a fresh off-screen image and copied onto the
//   surface image) against filling and copying an image of the same size, on a plain screen
//   and at factor 4 on a screen of ratio 2 (1600 x 1596 device pixels);
// - one element-drag step at that factor and ratio, with its repaint, against a repaint;
// - the grid at spacing 1 (68,121 dots) against spacing 10;
// - one element-drag step of all 50 elements, with its repaint, against a bare repaint;
// - one arrow-key nudge of all 50 elements in a burst, with its repaint and the status
//   bar's measurement, against a bare repaint;
// - one drag step of an element among the 49 others with Snap To Corners on, with its
//   repaint and the measurement, against a bare repaint;
// - heap allocations in the model part of a drag step (should be none);
// - one undo plus redo of a step that moved the whole drawing, in the model only, against a
//   bare repaint;
// - loading and saving a file of 50 elements and 100 links;
// - the command line's check, per file over a folder of 1000 such files in one process,
//   against the load;
// - the stamp of a file of 1 MiB (read a block at a time, every byte hashed) against
//   reading it with nothing done to its bytes. The hash is FNV-1a, one multiply a byte,
//   each waiting for the one before: that chain, not the reading, is the stamp's cost, and
//   the target leaves room for it once, not for a second pass over the bytes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <limits>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "MedianCollector.h"
#include "commandline/FileCheck.h"
#include "document/FileStamp.h"
#include "editor/DocumentSession.h"
#include "editor/Gestures.h"
#include "editor/HistoryCommands.h"
#include "editor/Measurements.h"
#include "editor/Nudge.h"
#include "editor/Rotation.h"
#include "picture/Picture.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

namespace {
int SurfaceWidth(int factor) { return 200 * factor; }
int SurfaceHeight(int factor) { return 200 * factor - 2; }
// The surface's size in device pixels on a screen of `ratio` device pixels to a pixel.
QSize DeviceSize(int factor, int ratio) {
    return {SurfaceWidth(factor) * ratio, SurfaceHeight(factor) * ratio};
}

// Copies the picture onto the surface's image, as showing it does.
void CopyToSurface(const QImage& picture, QImage& surface) {
    QPainter p(&surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
}

// The repaint the window makes, minus the widget: a new back buffer every time, and the
// picture cache that lives as long as the window.
class PaintingHost : public Host {
public:
    PaintingHost(const DocumentSession& state, QSize device, int ratio)
        : state(state), surface(device, QImage::Format_RGB32), ratio(ratio) {
        surface.setDevicePixelRatio(ratio);
    }
    bool paint = true;
    void drawingChanged() override {
        if (!paint) return;
        QImage back(surface.size(), QImage::Format_RGB32);
        back.setDevicePixelRatio(ratio);
        paintCrossSection(state, back, cache);
        CopyToSurface(back, surface);
    }

private:
    const DocumentSession& state;
    QImage surface;
    int ratio;
    PictureCache cache;
};

// 50 squares of 16 units in 5 rows of 10, each linked to its neighbours (85 links), all
// selected, with numbers, side labels and the grid shown.
struct Scene {
    Scene(int factor, int spacing, int ratio = 1) : host(state, DeviceSize(factor, ratio), ratio) {
        state.program.appStarted = true;
        state.windowReady = true;
        state.attachHost(&host);
        state.program.settings.numbering = state.program.settings.sideLabels = state.program.settings.gridVisible = true;
        state.program.settings.gridSpacing = spacing;
        updateScales(state.view, SurfaceWidth(factor), SurfaceHeight(factor));
        for (int n = 1; n <= kMaxElements; ++n) {
            const int col = (n - 1) % 10, row = (n - 1) / 10;
            const int left = -80 + col * 16, top = 40 - row * 16;
            state.elements[n].init(true, {{{left, top}, {left, top - 16}, {left + 16, top - 16},
                                        {left + 16, top}}});
            state.elements[n].selected = true;
        }
        rebaseCorners(state.elements);
        for (int n = 1; n <= kMaxElements; ++n) {
            if (n % 10 != 0) link(n, RightSide, n + 1, LeftSide);
            if (n + 10 <= kMaxElements) link(n, BottomSide, n + 10, TopSide);
        }
    }
    void link(int i, Side a, int j, Side b) {
        auto& ci = state.elements[i].connections[a + 1];
        auto& cj = state.elements[j].connections[b + 1];
        ci.otherSlot = j, ci.otherSide = b, ci.connected = true;
        cj.otherSlot = i, cj.otherSide = a, cj.connected = true;
    }
    ProgramSession program;
    DocumentSession state{program};
    PaintingHost host;
};

void Repaint(benchmark::State& bs, int factor, int spacing, int ratio) {
    Scene scene(factor, spacing, ratio);
    for (auto _ : bs) scene.host.drawingChanged();
}

void Floor(benchmark::State& bs, int factor, int ratio) {
    QImage surface(DeviceSize(factor, ratio), QImage::Format_RGB32);
    for (auto _ : bs) {
        QImage back(surface.size(), QImage::Format_RGB32);
        back.fill(Qt::white);
        CopyToSurface(back, surface);
        benchmark::DoNotOptimize(surface.constBits());
    }
}

// Presses on element 1 and drags past the threshold, so that every further move is one
// step of an element drag; the steps go back and forth by one grid step (10 units, about
// 10 pixels a factor).
struct Dragging : Scene {
    explicit Dragging(int factor = 1, int ratio = 1) : Scene(factor, 10, ratio), step(10 * factor) {
        const Point press = modelToScreen(state.view, {-72, 32});
        surfaceMousePress(state, press);
        surfaceMouseMove(state, {press.x + step, press.y});
        at = {press.x + step, press.y};
    }
    void Step() {
        at.x += forward ? step : -step;
        forward = !forward;
        surfaceMouseMove(state, at);
    }
    int step;
    Point at;
    bool forward = false;
};

void dragStep(benchmark::State& bs, bool paint) {
    Dragging drag;
    drag.host.paint = paint;
    for (auto _ : bs) drag.Step();
}

void DenseDragStep(benchmark::State& bs, int factor, int ratio) {
    Dragging drag(factor, ratio);
    for (auto _ : bs) drag.Step();
}

// Arrow keys on the whole drawing, a tenth of a second apart, in one burst: one press up
// starts it, then the presses go right and left by turns, so that (as in the drag steps
// above) the picture alternates between two places, and every press extends the burst's one
// step. Each press repaints, and the window puts the measurement in the status bar.
void NudgeStep(benchmark::State& bs, bool paint) {
    Scene scene(1, 10);
    scene.host.paint = paint;
    NudgeClock::time_point now{};
    nudgeSelection(scene.state, NudgeDirection::Up, false, now);
    bool right = true;
    for (auto _ : bs) {
        now += std::chrono::milliseconds(100);
        nudgeSelection(scene.state, right ? NudgeDirection::Right : NudgeDirection::Left, false,
                       now);
        right = !right;
        benchmark::DoNotOptimize(measurementText(scene.state));
    }
    if (scene.state.history.recordedCount() == 0) bs.SkipWithError("the nudges recorded no step");
}

// An element drag of slot 1 alone, the 49 others staying, with Snap To Corners on: each step
// looks for a corner within reach among the 196 that stay, and the steps back and forth
// bring corners within reach of slot 2's.
struct SnappingDrag : Scene {
    SnappingDrag() : Scene(1, 10) {
        state.program.snapToCorners = true;
        for (int n = 2; n <= kMaxElements; ++n) state.elements[n].selected = false;
        press = modelToScreen(state.view, {-72, 32});
        surfaceMousePress(state, press);
        surfaceMouseMove(state, {press.x + 10, press.y});
        at = {press.x + 10, press.y};
    }
    void Step() {
        // 10 and 14 pixels right of the press by turns: the first on the grid, the second
        // 4 pixels past it, within reach of slot 2's corners.
        at.x = at.x == press.x + 10 ? press.x + 14 : press.x + 10;
        surfaceMouseMove(state, at);
    }
    Point press, at;
};

void SnapDragStep(benchmark::State& bs, bool paint) {
    SnappingDrag drag;
    drag.host.paint = paint;
    int snapped = 0;
    for (auto _ : bs) {
        drag.Step();
        snapped += drag.state.selectionTool.dragging()->snap.active;
        benchmark::DoNotOptimize(measurementText(drag.state));
    }
    if (snapped == 0) bs.SkipWithError("no step snapped to a corner");
}

// Undo and redo of one step that turned all 50 linked elements, without repaints: what the
// history itself costs when the user steps back and forth.
void UndoRedo(benchmark::State& bs) {
    Scene scene(1, 10);
    scene.host.paint = false;
    rotateClockwise15(scene.state);
    if (!canUndo(scene.state)) {
        bs.SkipWithError("the rotation recorded no step");
        return;
    }
    for (auto _ : bs) {
        undoStep(scene.state);
        redoStep(scene.state);
    }
}

std::size_t AllocationsPerDragSteps(int steps) {
    Dragging drag;
    drag.host.paint = false;
    drag.Step();
    const std::size_t before = AllocationCount();
    for (int i = 0; i < steps; ++i) drag.Step();
    return AllocationCount() - before;
}

// 25 pairs of stacked twins: each twin runs the other way round, so all four of its sides
// lie on its partner's sides in the opposite direction and every side is linked.
std::string FileWith50ElementsAnd100Links() {
    std::ostringstream f;
    f << "Bench\r\n50 100\r\n";
    for (int pair = 0; pair < 25; ++pair) {
        const double l = -0.9 + (pair % 5) * 0.36, t = 0.9 - (pair / 5) * 0.36, s = 0.3;
        char line[200];
        std::snprintf(line, sizeof line, "(%.2f %.2f) (%.2f %.2f) (%.2f %.2f) (%.2f %.2f) \r\n",
                      l, t, l, t - s, l + s, t - s, l + s, t);
        f << line;
        std::snprintf(line, sizeof line, "(%.2f %.2f) (%.2f %.2f) (%.2f %.2f) (%.2f %.2f) \r\n",
                      l, t, l + s, t, l + s, t - s, l, t - s);
        f << line;
    }
    const char* words[] = {"left", "bottom", "right", "top"};
    const int partner[] = {3, 2, 1, 0}; // left-top, bottom-right, right-bottom, top-left
    for (int pair = 0; pair < 25; ++pair)
        for (int side = 0; side < 4; ++side)
            f << 2 * pair + 1 << ' ' << words[side] << ' ' << 2 * pair + 2 << ' '
              << words[partner[side]] << "\r\n";
    return f.str();
}

struct FileScene {
    FileScene() {
        dir = std::filesystem::temp_directory_path() / ("cse-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        path = (dir / "bench.cs").string();
        std::ofstream(path, std::ios::binary) << FileWith50ElementsAnd100Links();
        state.program.appStarted = true;
    }
    ~FileScene() { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string path;
    ProgramSession program;
    DocumentSession state{program};
};

void LoadFile(benchmark::State& bs) {
    FileScene f;
    for (auto _ : bs) f.state.document.load(f.path);
    bs.counters["links"] = f.state.document.sideLinks / 2;
    bs.counters["elements"] = f.state.document.elementCount;
}

void SaveFile(benchmark::State& bs) {
    FileScene f;
    f.state.document.load(f.path);
    const std::string out = (f.dir / "saved.cs").string();
    for (auto _ : bs) f.state.document.saveAs(out);
}

// The call --check makes for each file, over a folder of 1000 files of 50 elements, one
// file an iteration; messages would go to a stream that drops them (there are none).
void CheckFolder(benchmark::State& bs) {
    FileScene f;
    constexpr int kFiles = 1000;
    const std::string text = FileWith50ElementsAnd100Links();
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) {
        paths.push_back((f.dir / ("check" + std::to_string(i) + ".cs")).string());
        std::ofstream(paths.back(), std::ios::binary) << text;
    }
    std::ostream nowhere(nullptr);
    std::size_t next = 0;
    int worst = 0;
    for (auto _ : bs) {
        worst = std::max(worst, static_cast<int>(checkCrossSection(f.state, paths[next], nowhere)));
        next = (next + 1) % paths.size();
    }
    bs.counters["worst"] = worst;
}

// A file of 1 MiB of random bytes, kept in the page cache by the runs before the measured ones.
struct MiBFile {
    MiBFile() {
        std::string bytes(1 << 20, '\0');
        std::mt19937 random(1);
        for (char& c : bytes) c = static_cast<char>(random());
        std::ofstream(scene.path, std::ios::binary) << bytes;
    }
    FileScene scene;
};

// The floor of the stamp: the file read in blocks of the stamp's size, the bytes untouched.
void ReadMiB(benchmark::State& bs) {
    MiBFile f;
    std::vector<char> block(kFileBlock);
    for (auto _ : bs) {
        const int fd = ::open(f.scene.path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
}

void StampMiB(benchmark::State& bs) {
    MiBFile f;
    for (auto _ : bs)
        benchmark::DoNotOptimize(stampFile(f.scene.path, std::numeric_limits<uint64_t>::max()));
}

// Each figure is the median of a few runs, by processor time: the machines this runs on are
// shared, and a burst of someone else's work during one run would otherwise tip a ratio.
constexpr int kRepetitions = 5;

template <class... Args>
void Register(const std::string& name, void (*fn)(benchmark::State&, Args...), Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), fn, args...)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}


void PrintRatio(const char* what, double value, double floor, double target) {
    const double ratio = value / floor;
    std::printf("%-52s %8.2f  (target <= %.1f: %s)\n", what, ratio, target,
                ratio <= target ? "met" : "MISSED");
}
} // namespace

} // namespace cse

int main(int argc, char** argv) {
    using namespace cse;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    for (int factor : {1, 4}) {
        const std::string f = std::to_string(factor);
        Register("Floor/factor" + f, Floor, factor, 1);
        for (int spacing : {10, 1})
            Register("Repaint/factor" + f + "/spacing" + std::to_string(spacing), Repaint, factor,
                     spacing, 1);
    }
    // A dense screen: factor 4 at ratio 2.
    Register("Floor/factor4/ratio2", Floor, 4, 2);
    Register("Repaint/factor4/ratio2", Repaint, 4, 10, 2);
    Register("DragStep/factor4/ratio2", DenseDragStep, 4, 2);
    Register("DragStep/withRepaint", dragStep, true);
    Register("DragStep/modelOnly", dragStep, false);
    Register("Nudge/withRepaint", NudgeStep, true);
    Register("Nudge/modelOnly", NudgeStep, false);
    Register("SnapDragStep/withRepaint", SnapDragStep, true);
    Register("SnapDragStep/modelOnly", SnapDragStep, false);
    Register("UndoRedo/modelOnly", UndoRedo);
    Register("File/load50elements100links", LoadFile);
    Register("File/save50elements100links", SaveFile);
    Register("File/checkPerFileOf1000", CheckFolder);
    Register("File/read1MiB", ReadMiB);
    Register("File/stamp1MiB", StampMiB);

    // The repetitions of all benchmarks run in a shuffled order unless the command line says
    // otherwise: on a shared machine a figure and its floor then meet the same drift, instead
    // of one running in a quiet minute and the other in a busy one.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
        }))
        args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    auto& t = collector.ns;
    std::printf("\nRatios (medians of %d runs by processor time, each against its floor, measured "
                "in this run):\n",
                kRepetitions);
    for (int factor : {1, 4}) {
        const std::string f = std::to_string(factor);
        for (int spacing : {10, 1}) {
            const std::string name = "Repaint/factor" + f + "/spacing" + std::to_string(spacing);
            // The plain factor-1 repaint, the one a user sees most, is held closest.
            const double target = factor == 1 && spacing == 10 ? 3.0 : 6.0;
            if (t.count(name) && t.count("Floor/factor" + f))
                PrintRatio((name + " / Floor/factor" + f).c_str(), t[name], t["Floor/factor" + f],
                           target);
        }
        const std::string s1 = "Repaint/factor" + f + "/spacing1";
        const std::string s10 = "Repaint/factor" + f + "/spacing10";
        if (t.count(s1) && t.count(s10))
            PrintRatio((s1 + " / spacing10").c_str(), t[s1], t[s10], 2.0);
    }
    if (t.count("Repaint/factor4/ratio2") && t.count("Floor/factor4/ratio2"))
        PrintRatio("Repaint/factor4/ratio2 / Floor/factor4/ratio2", t["Repaint/factor4/ratio2"],
                   t["Floor/factor4/ratio2"], 3.0);
    if (t.count("DragStep/factor4/ratio2") && t.count("Repaint/factor4/ratio2"))
        PrintRatio("DragStep/factor4/ratio2 / Repaint/factor4/ratio2",
                   t["DragStep/factor4/ratio2"], t["Repaint/factor4/ratio2"], 1.2);
    if (t.count("DragStep/withRepaint") && t.count("Repaint/factor1/spacing10"))
        PrintRatio("DragStep/withRepaint / Repaint/factor1/spacing10", t["DragStep/withRepaint"],
                   t["Repaint/factor1/spacing10"], 1.3);
    for (const char* name : {"Nudge/withRepaint", "SnapDragStep/withRepaint"})
        if (t.count(name) && t.count("Repaint/factor1/spacing10"))
            PrintRatio((std::string(name) + " / Repaint/factor1/spacing10").c_str(), t[name],
                       t["Repaint/factor1/spacing10"], 1.2);
    // Keep Links While Dragging (bench/KeepLinksBench.cpp) against the same drag without it.
    if (t.count("KeepLinksDragStep/withRepaint") && t.count("DragStep/withRepaint"))
        PrintRatio("KeepLinksDragStep/withRepaint / DragStep/withRepaint",
                   t["KeepLinksDragStep/withRepaint"], t["DragStep/withRepaint"], 1.1);
    if (t.count("File/checkPerFileOf1000") && t.count("File/load50elements100links"))
        PrintRatio("File/checkPerFileOf1000 / File/load50elements100links",
                   t["File/checkPerFileOf1000"], t["File/load50elements100links"], 1.5);
    if (t.count("File/stamp1MiB") && t.count("File/read1MiB"))
        PrintRatio("File/stamp1MiB / File/read1MiB", t["File/stamp1MiB"], t["File/read1MiB"], 30.0);
    if (t.count("UndoRedo/modelOnly") && t.count("Repaint/factor1/spacing10"))
        PrintRatio("UndoRedo/modelOnly / Repaint/factor1/spacing10", t["UndoRedo/modelOnly"],
                   t["Repaint/factor1/spacing10"], 0.5);
    // Problems/fullDrawing is in ProblemsBench.cpp.
    if (t.count("Problems/fullDrawing") && t.count("Repaint/factor1/spacing10"))
        PrintRatio("Problems/fullDrawing / Repaint/factor1/spacing10", t["Problems/fullDrawing"],
                   t["Repaint/factor1/spacing10"], 0.5);
    const std::size_t allocations = AllocationsPerDragSteps(1000);
    std::printf("%-52s %8zu  (target 0: %s)\n", "heap allocations in 1000 model drag steps",
                allocations, allocations == 0 ? "met" : "MISSED");
    return 0;
}
