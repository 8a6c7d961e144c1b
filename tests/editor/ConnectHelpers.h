/*
 * Marks elements as selected for tests, bypassing gestures and commands.
 */
#pragma once
#include "editor/DocumentSession.h"
#include "support/Links.h"

namespace cse {

inline void SelectElement(DocumentSession& state, int n) { state.elements[n].selected = true; }

} // namespace cse
