// Opening a new window of the editor (File > New Window: the whole window built, its
// drawing's session and recovery set made, the window shown and its first picture drawn)
// against building and showing a bare Qt main window with a menu bar, a tool bar and a
// status bar, in the same process. Each window is taken down after it showed, outside the
// time measured.
#include <QAction>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "MedianCollector.h"
#include "app/EditorWindows.h"
#include "app/MainWindow.h"
#include "editor/ProgramSession.h"
#include "settings/Preferences.h"
#include "settings/Profile.h"
#include "settings/RecentFiles.h"

namespace cse {

namespace {

// Until the window system has the window on screen and its first paint is done.
void WaitUntilShown(QWidget& window) {
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents();
    QApplication::processEvents();
}

void BareWindow(benchmark::State& bs) {
    for (auto _ : bs) {
        auto window = std::make_unique<QMainWindow>();
        window->setWindowTitle("Bare window");
        for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
            QMenu* menu = window->menuBar()->addMenu(title);
            menu->addAction("&First");
            menu->addAction("&Second");
        }
        QToolBar* tools = window->addToolBar("Tools");
        tools->addAction("One");
        tools->addAction("Two");
        window->setCentralWidget(new QLabel("Ready"));
        window->statusBar()->showMessage("Ready");
        window->resize(364, 390);
        window->show();
        WaitUntilShown(*window);
        bs.PauseTiming();
        window.reset();
        QApplication::processEvents();
        bs.ResumeTiming();
    }
}

// The editor as the program runs it: settings, preferences, recent list and recovery sets
// in folders of the run's own, one window open already.
struct Editor {
    Editor() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.filePath("config")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(folders.filePath("state")));
        settings.load(profilePath(), lastFactor);
        program = std::make_unique<ProgramSession>(settings);
        recent = std::make_unique<RecentFiles>(recentFilesPath());
        preferences = std::make_unique<Preferences>(preferencesPath());
        program->recentFiles = recent.get();
        program->preferences = preferences.get();
        windows = std::make_unique<EditorWindows>(*program, recoveryFolder(), lastFactor);
        program->appStarted = true;
        WaitUntilShown(windows->open());
    }
    ~Editor() { windows.reset(); }
    QTemporaryDir folders;
    Settings settings;
    float lastFactor = 1.0f;
    std::unique_ptr<ProgramSession> program;
    std::unique_ptr<RecentFiles> recent;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<EditorWindows> windows;
};

void NewEditorWindow(benchmark::State& bs) {
    Editor editor;
    MainWindow& first = *editor.windows->windows().front();
    QAction* newWindow = first.action("file.newWindow");
    for (auto _ : bs) {
        newWindow->trigger();
        MainWindow& opened = *editor.windows->windows().back();
        WaitUntilShown(opened);
        bs.PauseTiming();
        // Until the window is destroyed, not only off the list: its taking down belongs to
        // no opening.
        QPointer<MainWindow> gone(&opened);
        opened.close();
        while (editor.windows->count() > 1 || gone) QApplication::processEvents();
        bs.ResumeTiming();
    }
}

constexpr int kRepetitions = 5;

} // namespace

} // namespace cse

int main(int argc, char** argv) {
    using namespace cse;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Window/bare", BareWindow)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Window/new", NewEditorWindow)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    auto& t = collector.ns;
    if (t.count("Window/new") && t.count("Window/bare")) {
        const double ratio = t["Window/new"] / t["Window/bare"];
        std::printf("%-52s %8.2f  (target <= %.1f: %s)\n", "Window/new / Window/bare", ratio, 1.2,
                    ratio <= 1.2 ? "met" : "MISSED");
    }
    return 0;
}
