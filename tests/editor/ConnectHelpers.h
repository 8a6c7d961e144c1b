#pragma once
#include "editor/DocumentSession.h"
#include "support/Links.h"

inline void SelectElement(DocumentSession& state, int n) { state.elements[n].selected = true; }
