#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "recovery/RecoveryStore.h"

namespace cse {

// When the drawing is written to the recovery file. The window calls tick about once a
// second with the time; a drawing counts as changed when it is modified and its text (long
// name included) differs from what was last written, so a click that only selects writes
// nothing. The text is written once it has differed for kDelay, later only while a mouse
// button is held; with ticks a second apart that is at most five seconds after the change.
//
// A write that fails, or a recovery folder that cannot be opened, leaves editing alone and
// is tried again every kRetry until it succeeds; meanwhile problem() says why, for the
// window to show for as long as it lasts.
class Autosave {
  public:
    using Time = std::chrono::steady_clock::time_point;
    static constexpr std::chrono::seconds kDelay{4};
    static constexpr std::chrono::seconds kRetry{5};

    // Failed: autosave cannot keep the drawing now (see problem()).
    enum class Outcome { Idle, Waiting, Written, Failed };

    explicit Autosave(RecoveryStore& store) : store(store) {}

    // Opens the store when it is not open yet, and after a failure at most every kRetry.
    // Whether it is open.
    bool open(Time now);
    // `text` is asked for only when the drawing is modified.
    Outcome tick(Time now, bool modified, bool buttonDown, const std::function<std::string()>& text,
                 const std::function<RecoveryInfo()>& info);
    // Writes at once, whatever the delay: after a recovered drawing is loaded, so it is
    // never only in memory.
    Outcome writeNow(Time now, const std::string& text, const RecoveryInfo& info);
    // A lost editor's set whose drawing this editor has taken over: it is removed once this
    // editor's own set is written (at once, or by a later retry) or the drawing is saved or
    // replaced; until then it stays, and with this editor gone it is offered again.
    void takeOver(const LeftRecovery& left) { takenOver = left; }
    // The drawing was saved, or replaced by New or Open: its recovery file goes.
    void forget();

    // Why autosave cannot keep the drawing now (the folder could not be used, or the last
    // write failed, with the system's reason); nothing while it works.
    const std::optional<std::string>& problem() const { return trouble; }

  private:
    bool retryDue(Time now) const { return !failedAt || now - *failedAt >= kRetry; }
    void failed(Time now, std::string why);
    void dropTakenOver();

    RecoveryStore& store;
    std::optional<std::string> trouble;
    std::optional<Time> failedAt;
    std::optional<std::string> lastWritten;
    std::optional<Time> changedSince;
    std::optional<LeftRecovery> takenOver;
};

} // namespace cse
