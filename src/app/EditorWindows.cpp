#include "app/EditorWindows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "app/MainWindow.h"
#include "editor/DocumentSession.h"
#include "lifecycle/AutosaveTimer.h"
#include "recovery/Autosave.h"
#include "recovery/RecoveryStore.h"

namespace cse {

namespace {
// How far a new window sits below and to the right of the active one, so both are seen.
constexpr int kCascade = 24;
} // namespace

// Declared so that each part is taken down before what it uses: the timer and the window
// before the drawing, the drawing before its recovery set.
struct EditorWindows::Entry {
    RecoverySlot slot;
    std::unique_ptr<DocumentSession> state;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<AutosaveTimer> timer;
    // Its close is over; it goes at the next turn of the event loop.
    bool closing = false;
    ~Entry() {
        timer.reset();
        window.reset();
        state.reset();
        // A window closed as the user asked: its set and its lock go.
        if (slot.store) slot.store->close();
    }
};

RecoverySlot openRecoverySlot(const std::string& folder) {
    RecoverySlot slot;
    slot.store = std::make_unique<RecoveryStore>(folder);
    slot.autosave = std::make_unique<Autosave>(*slot.store);
    slot.autosave->open(std::chrono::steady_clock::now());
    return slot;
}

EditorWindows::EditorWindows(ProgramSession& program, std::string recoveryFolder, float lastFactor)
    : program(program), folder(std::move(recoveryFolder)), startFactor(lastFactor) {}

EditorWindows::~EditorWindows() {
    // Newest first, each window before the drawing it shows.
    while (!entries.empty()) entries.pop_back();
}

EditorWindows::Entry* EditorWindows::entryOf(const MainWindow& window) const {
    for (const auto& entry : entries)
        if (entry->window.get() == &window) return entry.get();
    return nullptr;
}

std::vector<MainWindow*> EditorWindows::windows() const {
    std::vector<MainWindow*> list;
    for (const auto& entry : entries)
        if (entry->window && !entry->closing) list.push_back(entry->window.get());
    return list;
}

DocumentSession& EditorWindows::sessionOf(const MainWindow& window) const {
    Entry* entry = entryOf(window);
    if (!entry) throw std::logic_error("the window is not on the list");
    return *entry->state;
}

RecoveryStore* EditorWindows::storeOf(const MainWindow& window) const {
    Entry* entry = entryOf(window);
    return entry ? entry->slot.store.get() : nullptr;
}

MainWindow& EditorWindows::add(const std::optional<QString>& file, RecoverySlot slot) {
    auto entry = std::make_unique<Entry>();
    if (!slot.store && !folder.empty()) slot = openRecoverySlot(folder);
    entry->slot = std::move(slot);
    entry->state = std::make_unique<DocumentSession>(program, startFactor);
    entry->state->autosave = entry->slot.autosave.get();
    // Opened after the list knows the window: a file's messages may already ask for it.
    entry->window = std::make_unique<MainWindow>(*entry->state, std::nullopt);
    MainWindow& window = *entry->window;
    window.setWindowList(this);
    if (entry->slot.autosave)
        entry->timer = std::make_unique<AutosaveTimer>(
            *entry->state,
            [&window](const std::optional<std::string>& problem) { window.showAutosaveProblem(problem); });
    const bool first = entries.empty();
    entries.push_back(std::move(entry));
    if (!first) placeBesideActive(window);
    if (file) window.openCommandLineFile(*file);
    return window;
}

MainWindow& EditorWindows::open(const std::optional<QString>& file) {
    MainWindow& window = add(file);
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

MainWindow& EditorWindows::openRecovered(RecoveryStore& claimedBy, const LeftRecovery& left) {
    MainWindow& window = add(std::nullopt);
    RecoveryStore* own = storeOf(window);
    // The claim moves with the drawing, so that the window's own set replaces the old one.
    if (own && claimedBy.handOver(left, *own))
        window.recoverDrawing(*own, left, std::nullopt);
    else
        window.recoverDrawing(claimedBy, left, std::nullopt);
    window.show();
    return window;
}

void EditorWindows::placeBesideActive(MainWindow& window) {
    const QWidget* active = QApplication::activeWindow();
    const auto* beside = qobject_cast<const MainWindow*>(active);
    if (!beside || !entryOf(*beside)) {
        const auto list = windows();
        beside = list.size() > 1 ? list[list.size() - 2] : nullptr;
    }
    if (!beside) return;
    QPoint place = beside->pos() + QPoint(kCascade, kCascade);
    // Back to the top left of the screen once the cascade would leave it.
    if (const QScreen* screen = beside->screen()) {
        const QRect area = screen->availableGeometry();
        if (place.x() + window.width() > area.right() || place.y() + window.height() > area.bottom())
            place = area.topLeft();
    }
    window.move(place);
}

bool EditorWindows::exitAll(MainWindow& from) {
    std::vector<MainWindow*> order = windows();
    std::stable_partition(order.begin(), order.end(), [&](MainWindow* w) { return w != &from; });
    for (MainWindow* window : order) {
        // Asked in its own window, brought to the front.
        if (window != &from && entryOf(*window)->state->document.modified) {
            window->raise();
            window->activateWindow();
        }
        if (!window->askToClose()) return false;
    }
    for (MainWindow* window : order) window->closeAsked(true);
    for (MainWindow* window : order)
        if (!window->close()) {
            // What did not close asks again at its next close.
            for (MainWindow* left : windows()) left->closeAsked(false);
            return false;
        }
    return true;
}

void EditorWindows::closed(MainWindow& window) {
    if (Entry* entry = entryOf(window)) entry->closing = true;
    // Taken down once the close event is over: the window is still inside it.
    QTimer::singleShot(0, this, [this, gone = &window] {
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry->window.get() == gone; });
        if (found != entries.end()) entries.erase(found);
    });
}

} // namespace cse
