#pragma once
#include "editor/EditorState.h"
#include "support/Links.h"

inline void SelectElement(EditorState& state, int n) { state.elements[n].selected = true; }
