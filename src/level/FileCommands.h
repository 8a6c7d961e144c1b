#pragma once

struct State;

// The File menu. Each asks through the host and works on the document. A document with
// unsaved changes is never dropped unless the user said No: when the user wants it saved
// and the save does not happen (a cancelled dialog, a failed write), the command stops.

// Empties the document.
void New1Click(State& S);
// Opens a file chosen by the user.
void Open1Click(State& S);
// Saves under the document's file name, or asks for one. True when a file was written.
bool Save1Click(State& S);
// Asks for a file name and the long name, then saves. True when a file was written.
bool SaveAs1Click(State& S);
// A request to close the main window: answers whether it may close.
bool FormClose(State& S);
