/*
 * Decides on each tick whether the drawing must go to the recovery file. tick makes sure the store
 * is open, compares the text with the last one written, waits out the delay and hands over to
 * writeNow. Failures to open or write pass through failed, whose time spaces the retries.
 */
#include "recovery/Autosave.h"

namespace cse {

void Autosave::failed(Time now, std::string why) {
    trouble = std::move(why);
    failedAt = now;
}

bool Autosave::open(Time now) {
    if (store.isOpen()) return true;
    if (!retryDue(now)) return false;
    if (auto why = store.open()) {
        const std::string folder = store.folder().empty() ? "" : " " + store.folder();
        failed(now, "the recovery folder" + folder + " could not be used (" + *why + ")");
        return false;
    }
    trouble.reset();
    failedAt.reset();
    return true;
}

Autosave::Outcome Autosave::tick(Time now, bool modified, bool buttonDown,
                                 const std::function<std::string()>& text,
                                 const std::function<RecoveryInfo()>& info) {
    if (!open(now)) return Outcome::Failed;
    if (!modified) {
        changedSince.reset();
        return trouble ? Outcome::Failed : Outcome::Idle;
    }
    std::string current = text();
    if (lastWritten && current == *lastWritten) {
        changedSince.reset();
        return trouble ? Outcome::Failed : Outcome::Idle;
    }
    if (!changedSince) changedSince = now;
    // A change first seen at second 10 waits until 14; a held button leaves changedSince alone, so
    // the first tick after release can write.
    if (buttonDown || now - *changedSince < kDelay) return trouble ? Outcome::Failed : Outcome::Waiting;
    // A failed write leaves the store open, so open() returns early and the retry spacing must be
    // checked here.
    if (!retryDue(now)) return Outcome::Failed;
    return writeNow(now, current, info());
}

Autosave::Outcome Autosave::writeNow(Time now, const std::string& text, const RecoveryInfo& info) {
    if (!open(now)) return Outcome::Failed;
    if (auto why = store.write(text, info)) {
        failed(now, "the recovery file could not be written (" + *why + ")");
        return Outcome::Failed;
    }
    trouble.reset();
    failedAt.reset();
    lastWritten = text;
    changedSince.reset();
    // Only now is this drawing on disk under its own id, so the older copy may go.
    dropTakenOver();
    return Outcome::Written;
}

void Autosave::dropTakenOver() {
    if (takenOver) store.removeLeft(*takenOver);
    takenOver.reset();
}

void Autosave::forget() {
    store.discard();
    // Otherwise a later drawing with the same text would count as written although its file is
    // gone.
    lastWritten.reset();
    changedSince.reset();
    dropTakenOver();
}

} // namespace cse
