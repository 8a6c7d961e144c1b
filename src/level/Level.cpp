#include "level/Level.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/State.h"
#include "level/CsReader.h"
#include "level/CsWriter.h"
#include "level/SafeFile.h"

namespace {
constexpr const char* kUntitled = "UNTITLED.CS";

// Only a regular file (or a link to one) is opened: a folder or a device would open on
// this system but cannot be read as a file, so it counts as not found.
bool OpenForReading(const std::string& fileName, std::ifstream& in) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return false;
    in.open(fileName, std::ios::binary);
    return in.is_open();
}

std::string SaveFailedMessage(const std::string& fileName, const std::string& reason) {
    return "File Save failed.  Could not write '" + fileName + "'.\r" + reason;
}
} // namespace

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

// The load is one undoable action, opened before the table is emptied, so undo puts back
// the drawing that was open before. The file name is taken first: even when the file cannot
// be read, the document is named after it. Emptying the table leaves the old drawing's links
// marked; they are ended here, because the check after reading keeps every marked link whose
// sides happen to coincide, and the file, not the previous drawing, says which sides are linked.
void TLevel::StartLoad(const std::string& fileName) {
    S->Undo.StartAction();
    FileName = fileName;
    DeleteAllElements();
    UpdateConnections(*S);
}

// Whatever happened while reading, the document shows what was read and counts as saved.
bool TLevel::FinishLoad(bool result) {
    S->host().repaint();
    S->Undo.StopAction();
    UpDate();
    Modified = false;
    return result;
}

bool TLevel::Load(const std::string& fileName) {
    StartLoad(fileName);
    std::ifstream in;
    bool result = true;
    if (OpenForReading(fileName, in))
        result = ReadCrossSection(*S, in);
    else
        S->host().showMessage(NotFoundMessage(fileName));
    return FinishLoad(result);
}

bool TLevel::LoadFrom(std::istream& in, const std::string& fileName) {
    StartLoad(fileName);
    return FinishLoad(ReadCrossSection(*S, in));
}

void TLevel::WriteTo(std::ostream& out) {
    // Only links whose sides still coincide are written.
    UpdateConnections(*S);
    UpDate();
    WriteCrossSection(*S, out);
}

bool TLevel::SaveAs(const std::string& fileName) {
    std::ostringstream text;
    WriteTo(text);
    FileName = fileName;
    if (auto reason = WriteFileSafely(fileName, text.str())) {
        // Nothing was saved: the document keeps its changes marked.
        S->host().showMessage(SaveFailedMessage(fileName, *reason));
        return false;
    }
    S->host().formResize();
    UpDate();
    Modified = false;
    return true;
}

std::optional<Answer> TLevel::AskSaveChanges() {
    const std::string name = FileName.empty() ? kUntitled : FileName;
    if (!Modified) return std::nullopt;
    return S->host().askYesNoCancel("You have not saved the file " + name +
                                    ".\rDo you want to save it now?");
}
