#pragma once
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "recovery/RecoveryStore.h"

namespace cse {

struct InterruptedWrite;

// What the start-up offers of the drawings lost editors left, in words, and the one kind of
// set this editor makes for a lost one.

// The start-up question about a drawing left by an editor that is no longer running.
QString recoverQuestion(const LeftRecovery& left);
// What the window says at start of the recovery files found damaged and set aside.
std::string setAsideMessage(const std::vector<std::string>& names);

// A drawing's content from before a save that was killed is kept as a lost editor's set,
// so that the recovery question offers it like one. Under the copy's name, so a start
// that finds the copy again replaces it rather than adding one.
void keepPreviousContent(RecoveryStore& recovery, const InterruptedWrite& left);

// What writes in place left half done when their editors were killed, put back; a
// drawing's old content is kept by keepPreviousContent where the recovery folder is open.
// Answers what the user is to be told of them.
std::vector<std::string> putBackInterruptedWrites(RecoveryStore& recovery, bool recoveryOpen);

// Every drawing lost editors (or lost windows of one) left, newest first, each claimed for
// this editor, once what dead editors left that no start can offer is removed; nothing
// where the recovery folder is not open. A start offers each in a window of its own.
std::vector<LeftRecovery> claimLeftDrawings(RecoveryStore& recovery, bool recoveryOpen);

} // namespace cse
