#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "recovery/Autosave.h"

namespace cse {

struct DocumentSession;

// Runs the autosave once a second while the window lives, and has the window's autosave
// indicator shown (`show`) for as long as autosave cannot keep the drawing.
class AutosaveTimer : public QObject {
  public:
    using Clock = std::function<Autosave::Time()>;
    // What autosave cannot keep the drawing for, or nothing: the window's indicator.
    using Show = std::function<void(const std::optional<std::string>& problem)>;
    // `clock` gives the time of each tick: the steady clock's, or a test's own.
    AutosaveTimer(DocumentSession& state, Show show,
                  Clock clock = [] { return std::chrono::steady_clock::now(); });
    // One tick.
    void check();

  private:
    DocumentSession& state;
    Show show;
    Clock clock;
    QTimer timer;
};

// The tool tip of the autosave indicator for what autosave cannot keep the drawing for.
QString autosaveProblemTip(const std::string& problem);

} // namespace cse
