#include "level/FileCommands.h"

#include "app/core/State.h"

namespace {
// The unsaved-changes prompt with its outcome: true to go on, false to stop where we are.
// Yes goes on only once the document is really saved.
bool ResolveUnsavedChanges(State& S) {
    auto answer = S.Level.AskSaveChanges();
    if (!answer) return true;
    switch (*answer) {
    case Answer::Yes:
        return Save1Click(S);
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}
} // namespace

void New1Click(State& S) {
    if (!ResolveUnsavedChanges(S)) return;
    S.Level.New();
    S.host().repaint();
}

void Open1Click(State& S) {
    if (!ResolveUnsavedChanges(S)) return;
    auto file = S.host().chooseOpenFile();
    if (!file) return;
    S.Level.Load(*file);
}

bool Save1Click(State& S) {
    if (S.Level.FileName.empty()) return SaveAs1Click(S);
    return S.Level.SaveAs(S.Level.FileName);
}

bool SaveAs1Click(State& S) {
    auto file = S.host().chooseSaveFile();
    if (!file) return false;
    S.Level.LongName = S.host().askLongName(S.Level.LongName);
    return S.Level.SaveAs(*file);
}

bool FormClose(State& S) { return ResolveUnsavedChanges(S); }
