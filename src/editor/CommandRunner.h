#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>

#include "editor/Unsaved.h"
#include "history/History.h"

namespace cse {

struct DocumentSession;

// Every command that changes the drawing or the selection runs through `runCommand`: it says
// what it needs (`CommandNeeds`), and the runner does the chores around it, the same way
// for all: refuse it while a button is held, or let it join the gesture's step; open and
// close its history step, which judges "unsaved" (`UnsavedRule`); mark the drawing unsaved
// where this editor always has; close a press's mark; re-check the links; recount; and end
// with one "drawing changed" notice to the window, which draws once however many notices
// one event brings.

// A button held on the drawing: either the command does nothing (as a dialog could not open
// then), or it runs and its change becomes part of the gesture's one step.
enum class WhileHeld { Refused, JoinsGesture };

// When the command has every link re-checked against where the sides now lie: before it
// works (it decides from the links as the drawing has them), after (it moves corners), or
// not at all (it moves nothing, or checks only what it moved itself).
enum class LinkCheck { None, Before, After };

// How the command leaves "unsaved": marked when what the file is written from changed
// (every step's rule), or judged afresh from the file as Undo judges it (then a command can
// bring the saved drawing back).
enum class UnsavedJudged { ByChange, FromFile };

struct CommandNeeds {
    // The history step the command becomes; none for one that the history does not record
    // (the selection commands) or that moves in the history itself (Undo, Redo).
    std::optional<StepKind> step = std::nullopt;
    WhileHeld whileHeld = WhileHeld::JoinsGesture;
    LinkCheck links = LinkCheck::None;
    // Marked unsaved at the start, even when nothing changes.
    std::optional<UnsavedAnyway> unsavedAnyway = std::nullopt;
    bool closesPressMark = false;
    UnsavedJudged unsaved = UnsavedJudged::ByChange;
    // Quick repeats (less than `kRepeatGap` apart, nothing else done in between) extend
    // one step instead of adding a step each: the arrow keys.
    bool mergesRepeats = false;
};

using RepeatClock = std::chrono::steady_clock;

// Repeats of a merging command less than this apart (the keyboard's repeat among them) make
// one burst, and one history step.
constexpr std::chrono::milliseconds kRepeatGap{1000};

// The burst the newest step may still grow by: when its last command came, and how many
// steps the history had recorded just after its first.
struct RepeatBurst {
    bool open = false;
    RepeatClock::time_point lastRun;
    uint64_t recorded = 0;
    // Whether the last command left the table as the newest step ends, and the table's
    // edit count when that command was done with it.
    bool tableIsNewest = false;
    uint64_t tableEdits = 0;
};

// The command itself, as the runner calls it. It answers whether it did anything: when not,
// the runner neither recounts nor notifies (a body that answers nothing always did
// something). A merging command is told whether it continues a burst: then the drawing is
// exactly what the burst's last command left.
class CommandBody {
  public:
    template <class F>
    CommandBody(F&& body) // NOLINT: made from the lambda at each call
        : target(const_cast<void*>(static_cast<const void*>(std::addressof(body)))),
          call(&invoke<std::remove_reference_t<F>>) {}
    bool operator()(bool continuing) const { return call(target, continuing); }

  private:
    template <class F> static bool invoke(void* target, bool continuing) {
        F& body = *static_cast<F*>(target);
        if constexpr (std::is_invocable_v<F&, bool>)
            return body(continuing);
        else if constexpr (std::is_void_v<std::invoke_result_t<F&>>)
            return body(), true;
        else
            return body();
    }

    void* target;
    bool (*call)(void*, bool);
};

// Runs one command with its chores. `now` is when a merging command came.
void runCommand(DocumentSession& state, const CommandNeeds& needs, CommandBody body,
                RepeatClock::time_point now = {});

// Ends the arrow keys' burst, if any: the next repeat starts a step of its own. Undo, Redo,
// a jump and a save end it.
void endRepeatBurst(DocumentSession& state);

// The notice itself, for the gestures, which are no commands: the drawing, the selection or
// the band changed, and the window draws it anew.
void drawingChanged(DocumentSession& state);

} // namespace cse
