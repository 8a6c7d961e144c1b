#include "level/Level.h"

#include "app/core/State.h"

void TLevel::DeleteAllElements() {
    S->Undo.StartAction();
    for (auto& elem : S->Elems) elem.Delete();
    S->Undo.StopAction();
}

void TLevel::New() {
    DeleteAllElements();
    UpdateConnections(*S);
    FileName.clear();
    LongName.clear();
    UpDate();
    Modified = false;
}

void TLevel::UpDate() {
    ElemCount = 0;
    SideLinks = 0;
    for (const auto& elem : S->Elems) {
        if (!elem.Used) continue;
        ++ElemCount;
        for (const auto& conn : elem.Connections)
            if (conn.Connected) ++SideLinks;
    }
    S->host().setWindowTitle(WindowTitle());
}

std::string TLevel::WindowTitle() const {
    return LongName.empty() ? std::string(kAppTitle) : std::string(kAppTitle) + " - " + LongName;
}
