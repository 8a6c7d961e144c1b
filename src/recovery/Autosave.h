#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "recovery/RecoveryStore.h"

// When the drawing is written to the recovery file. The window calls tick about once a
// second with the time; a drawing counts as changed when it is modified and its text (long
// name included) differs from what was last written, so a click that only selects writes
// nothing. The text is written once it has differed for kDelay, later only while a mouse
// button is held; with ticks a second apart that is at most five seconds after the change.
class Autosave {
  public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds kDelay{4};

    enum class Outcome { Idle, Waiting, Written, TurnedOff };

    // Works while the store is open; with a store that is not open it does nothing.
    explicit Autosave(RecoveryStore& store) : store(store) {}

    // `text` is asked for only when the drawing is modified. A failed write turns autosave
    // off for the rest of the run (TurnedOff, answered once; the caller says so) and leaves
    // editing alone.
    Outcome tick(Time now, bool modified, bool buttonDown, const std::function<std::string()>& text,
                 const std::function<RecoveryInfo()>& info);
    // Writes at once, whatever the delay: after a recovered drawing is loaded, so it is
    // never only in memory.
    Outcome writeNow(const std::string& text, const RecoveryInfo& info);
    // The drawing was saved, or replaced by New or Open: its recovery file goes.
    void forget();

    bool isOff() const { return off || !store.isOpen(); }
    const std::string& offReason() const { return reason; }

  private:
    RecoveryStore& store;
    bool off = false;
    std::string reason;
    std::optional<std::string> lastWritten;
    std::optional<Time> changedSince;
};
