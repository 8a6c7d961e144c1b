#include "recovery/Autosave.h"

Autosave::Outcome Autosave::tick(Time now, bool modified, bool buttonDown,
                                 const std::function<std::string()>& text,
                                 const std::function<RecoveryInfo()>& info) {
    if (isOff()) return Outcome::Idle;
    if (!modified) {
        changedSince.reset();
        return Outcome::Idle;
    }
    std::string current = text();
    if (lastWritten && current == *lastWritten) {
        changedSince.reset();
        return Outcome::Idle;
    }
    if (!changedSince) changedSince = now;
    if (buttonDown || now - *changedSince < kDelay) return Outcome::Waiting;
    return writeNow(current, info());
}

Autosave::Outcome Autosave::writeNow(const std::string& text, const RecoveryInfo& info) {
    if (isOff()) return Outcome::Idle;
    if (auto failed = store.write(text, info)) {
        off = true;
        reason = *failed;
        return Outcome::TurnedOff;
    }
    lastWritten = text;
    changedSince.reset();
    return Outcome::Written;
}

void Autosave::forget() {
    store.discard();
    lastWritten.reset();
    changedSince.reset();
}
