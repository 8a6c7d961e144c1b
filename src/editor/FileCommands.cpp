#include "editor/FileCommands.h"

#include <filesystem>
#include <sstream>

#include "document/CsReader.h"
#include "editor/CommandRunner.h"
#include "editor/DocumentSession.h"

namespace cse {

namespace {
// The unsaved-changes prompt with its outcome: true to go on, false to stop where we are.
// Yes goes on only once the document is really saved.
bool resolveUnsavedChanges(DocumentSession& state) {
    auto answer = state.document.askSaveChanges();
    if (!answer) return true;
    switch (*answer) {
    case Answer::Yes:
        return saveDocument(state);
    case Answer::No:
        return true;
    case Answer::Cancel:
        return false;
    }
    return false;
}

void forgetRecovery(DocumentSession& state) {
    if (state.autosave) state.autosave->forget();
}

void rememberRecent(DocumentSession& state, const std::string& fileName) {
    if (!state.program.recentFiles) return;
    state.program.recentFiles->add(absoluteFileName(fileName));
    state.program.shared.notify(SharedChange::RecentFiles);
}

void loadAndRemember(DocumentSession& state, const std::string& fileName) {
    state.document.load(fileName);
    forgetRecovery(state);
    // The stamp also finds a name longer than the system takes in one call.
    std::error_code ec;
    if (std::filesystem::is_regular_file(fileName, ec) || stampFile(fileName, 0))
        rememberRecent(state, fileName);
}

// Whether another program changed the document's file since it was read or written here,
// or made one where there was none: with nothing known of the file (a name that had no file
// when it was opened, a recovered drawing whose set has no stamp), any file there now is
// another program's.
bool changedByAnotherProgram(const Document& doc, const std::string& fileName) {
    if (doc.knownOnDisk) return changedOnDisk(fileName, doc.knownOnDisk);
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(fileName, ec));
}

// The stamp of the open file now, hashed as far as the known one is, to hold against what
// the user was told of; a file made where none was known is hashed for its first block.
std::optional<FileStamp> versionOnDisk(const Document& doc) {
    return stampFile(doc.filePath, doc.knownOnDisk ? doc.knownOnDisk->hashed : kFileBlock);
}

// Writes the document to a file, first asking when that file is the open one and another
// program changed it since it was read or written here. No, the default, writes nothing.
bool writeDocument(DocumentSession& state, const std::string& fileName) {
    Document& doc = state.document;
    if (fileName == doc.filePath && changedByAnotherProgram(doc, fileName)) {
        // The question tells the user of this version of the file: coming back to the
        // window afterwards must not tell them again.
        doc.toldAbout = versionOnDisk(doc);
        if (!state.host().askYesNo(changedOnDiskQuestion(fileName))) return false;
    }
    if (!doc.saveAs(fileName)) return false;
    // The saved drawing must stay a place Undo and Redo can reach: the next arrow key
    // starts a step of its own.
    endRepeatBurst(state);
    forgetRecovery(state);
    rememberRecent(state, fileName);
    return true;
}
} // namespace

std::string absoluteFileName(const std::string& fileName) {
    if (fileName.empty()) return fileName;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fileName, ec);
    // With no current folder (removed under the editor) a relative name cannot be placed:
    // it stays as given, and the recent list and the recovery set pass it over.
    if (ec) return fileName;
    return absolute.lexically_normal().string();
}

std::string changedOnDiskQuestion(const std::string& fileName) {
    return fileName + " was changed by another program since it was opened. Overwrite it?";
}

void newDocument(DocumentSession& state) {
    if (!resolveUnsavedChanges(state)) return;
    state.document.clear();
    forgetRecovery(state);
    drawingChanged(state);
}

void openDocument(DocumentSession& state) {
    if (!resolveUnsavedChanges(state)) return;
    auto file = state.host().chooseOpenFile();
    if (!file) return;
    loadAndRemember(state, *file);
}

bool openNamedDocument(DocumentSession& state, const std::string& fileName) {
    if (!resolveUnsavedChanges(state)) return false;
    loadAndRemember(state, fileName);
    return true;
}

bool openRecentDocument(DocumentSession& state, const std::string& listed) {
    // The list holds absolute names, though not necessarily normal ones written by hand.
    const std::string fileName = absoluteFileName(listed);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        state.host().showMessage(notFoundMessage(fileName));
        if (state.program.recentFiles) {
            state.program.recentFiles->remove(listed);
            state.program.shared.notify(SharedChange::RecentFiles);
        }
        return false;
    }
    return openNamedDocument(state, fileName);
}

std::optional<std::string> notAFileMessage(const std::string& fileName) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(fileName, ec);
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return std::nullopt;
    if (std::filesystem::is_directory(status))
        return "'" + fileName + "' is a folder, not a file: it cannot be opened.";
    return "'" + fileName + "' is not a file but a pipe, socket or device: it cannot be opened.";
}

bool openDroppedDocument(DocumentSession& state, const std::string& fileName) {
    // Asked before the unsaved-changes prompt, and never opened: reading a pipe would wait
    // for a writer that may never come.
    if (auto problem = notAFileMessage(fileName)) {
        state.host().showMessage(*problem);
        return false;
    }
    return openNamedDocument(state, fileName);
}

void restoreRecovered(DocumentSession& state, const std::string& text, const RecoveryInfo& info) {
    std::istringstream in(text);
    state.document.loadFrom(in, info.originalPath);
    state.document.knownOnDisk = info.original;
    markUnsavedAnyway(state, UnsavedAnyway::Recovered);
    drawingChanged(state);
}

RecoveryInfo recoveryInfo(const DocumentSession& state, int64_t now) {
    return {state.document.filePath, now, state.document.knownOnDisk};
}

bool saveDocument(DocumentSession& state) {
    if (state.document.filePath.empty()) return saveDocumentAs(state);
    return writeDocument(state, state.document.filePath);
}

bool saveDocumentAs(DocumentSession& state) {
    auto file = state.host().chooseSaveFile();
    if (!file) return false;
    state.document.longName = state.host().askLongName(state.document.longName);
    return writeDocument(state, *file);
}

bool confirmClose(DocumentSession& state) {
    return resolveUnsavedChanges(state);
}

std::string reloadQuestion(const std::string& fileName) {
    return fileName + " was changed by another program. Reload it?";
}

std::string changedUnderEditsMessage(const std::string& fileName) {
    return fileName + " was changed by another program. Your drawing has changes that are "
                      "not saved and stays as it is; Save will ask before overwriting the file.";
}

bool checkFileOnDisk(DocumentSession& state) {
    if (state.gesture.buttonDown()) return false;
    Document& doc = state.document;
    // A file made where none was known counts as changed, as it does for Save.
    if (doc.filePath.empty() || !changedByAnotherProgram(doc, doc.filePath)) return true;
    const auto version = versionOnDisk(doc);
    if (!version || version == doc.toldAbout) return true;
    doc.toldAbout = version;
    // The drawing itself, not the modified flag: a press on an element to come back to the
    // window sets the flag without changing anything.
    if (doc.differsFromFile()) {
        state.host().showMessage(changedUnderEditsMessage(doc.filePath));
        return true;
    }
    const std::string path = doc.filePath;
    if (state.host().askReload(reloadQuestion(path))) loadAndRemember(state, path);
    return true;
}

} // namespace cse
