#pragma once

struct State;

// Connect Elements: after re-checking every link, links each pair of opposite-running
// coinciding sides of two different selected elements in use. Takes no snapshot but marks
// the document modified.
void ConnectElements1Click(State& S);

// Disconnect Elements, one undoable action: ends every link between coinciding connected
// sides of selected elements in use. OtherElem and OtherSide keep their values.
void DisconnectElements1Click(State& S);
