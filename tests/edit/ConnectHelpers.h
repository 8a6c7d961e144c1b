/*
 * Selects a whole element by slot number, leaving its corners alone.
 */
#pragma once
#include "app/core/State.h"
#include "support/Links.h"

inline void SelectElement(State& S, int n) { S.Elems[n].Selected = true; }
