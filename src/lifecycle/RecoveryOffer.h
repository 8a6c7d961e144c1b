#pragma once
#include <QString>
#include <string>
#include <vector>

#include "recovery/RecoveryStore.h"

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
