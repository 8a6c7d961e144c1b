#pragma once
#include <cstdint>

#include "model/Elems.h"

struct State;

// The two extended constants of the rotation, given by their 64-bit significands so that
// the turn does not depend on how a compiler rounds a decimal literal: the extended value
// nearest to pi/180 and the one nearest to pi.
inline constexpr long double kDegToRad = 0x8EFA351294E9C8AEp-69L;
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;

// The polar angle of (DX, DY) in radians, in single precision. Only its direction matters:
// the caller takes its cosine and sine.
float PolarAngle(float DX, float DY);

// The running midpoint of the centres of the selected elements in slot order: the first
// centre, then halfway towards each further one, so later slots weigh more.
TSinglePoint SelectionPivot(const State& S);

// Turns every selected element about the common pivot as one undoable action. A positive
// angle turns clockwise on screen.
void RotateSelection(State& S, int32_t Degrees);

// The six rotation buttons: rotate, then repaint.
void CW10Click(State& S);
void CW15Click(State& S);
void CW90Click(State& S);
void CCW10Click(State& S);
void CCW15Click(State& S);
void CCW90Click(State& S);
