#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cse {

class Autosave;
class AutosaveTimer;
class MainWindow;
class RecoveryStore;
struct DocumentSession;
struct LeftRecovery;
struct ProgramSession;

// One window's recovery set and its writer: each window keeps its drawing under an id and a
// lock of its own, as a separate editor would.
struct RecoverySlot {
    std::unique_ptr<RecoveryStore> store;
    std::unique_ptr<Autosave> autosave;
};
// A slot in `folder`, opened (its lock taken) where it can be; a folder that cannot be used
// is the autosave's problem to show.
RecoverySlot openRecoverySlot(const std::string& folder);

// The open main windows of one running editor, all on one program session: each with its own
// drawing (a document session), recovery set, autosave timer and window, in the order they
// were opened. Closing a window takes it off the list once its close is over; File > Exit
// closes them all. Tests open a second window in their own process with `open` on a list
// built on their program session.
class EditorWindows : public QObject {
  public:
    // `recoveryFolder` empty: the windows keep no recovery sets (tests). `lastFactor` is the
    // factor every new window starts with.
    EditorWindows(ProgramSession& program, std::string recoveryFolder, float lastFactor);
    ~EditorWindows() override;
    EditorWindows(const EditorWindows&) = delete;
    EditorWindows& operator=(const EditorWindows&) = delete;

    // Builds a window with an empty drawing, or with `file` opened, on this slot (a new one
    // when none is given) and shows it. A window built after the first is placed a little
    // below and to the right of the active one.
    MainWindow& open(const std::optional<QString>& file = std::nullopt);
    // The same, hidden: the caller shows it.
    MainWindow& add(const std::optional<QString>& file, RecoverySlot slot = {});
    // A window for a lost drawing claimed by `claimedBy`: the claim goes to the window's
    // own store, which keeps the drawing before the old set goes. Shown.
    MainWindow& openRecovered(RecoveryStore& claimedBy, const LeftRecovery& left);

    // The windows, in the order they were opened; a closed one is no longer listed.
    std::vector<MainWindow*> windows() const;
    std::size_t count() const { return windows().size(); }
    DocumentSession& sessionOf(const MainWindow& window) const;
    RecoveryStore* storeOf(const MainWindow& window) const;

    // File > Exit from `from`: asks about each modified window's unsaved changes in turn
    // (`from` last); Cancel on any keeps every window. Then closes them all, `from` last, so
    // that its place is what the settings file keeps. True when every window closed.
    bool exitAll(MainWindow& from);
    // Called by a window whose close was accepted: it goes once the close is over.
    void closed(MainWindow& window);

  private:
    struct Entry;
    Entry* entryOf(const MainWindow& window) const;
    void placeBesideActive(MainWindow& window);

    ProgramSession& program;
    std::string folder;
    float startFactor;
    std::vector<std::unique_ptr<Entry>> entries;
};

} // namespace cse
