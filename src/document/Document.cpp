#include "document/Document.h"

#include <filesystem>
#include <istream>
#include <sstream>

#include "document/CsReader.h"
#include "document/CsWriter.h"
#include "document/SafeFile.h"

namespace cse {

namespace {

std::string saveFailedMessage(const std::string& fileName, const std::string& reason) {
    return "File Save failed.  Could not write '" + fileName + "'.\r" + reason;
}
} // namespace

void Document::deleteAllElements() {
    for (auto& elem : drawing)
        elem.release(grid);
}

void Document::clear() {
    ++loadCount;
    lastRead = {};
    deleteAllElements();
    updateConnections(drawing);
    filePath.clear();
    longName.clear();
    knownOnDisk.reset();
    toldAbout.reset();
    // Undo back to the empty drawing leaves nothing to save.
    knownContent.emplace(drawing, longName);
    recount();
    modified = false;
}

void Document::recount() {
    elementCount = 0;
    sideLinks = 0;
    for (const auto& elem : drawing) {
        if (!elem.used) continue;
        ++elementCount;
        for (const auto& conn : elem.connections)
            if (conn.connected) ++sideLinks;
    }
    window.host().setWindowTitle(windowTitle());
}

std::string Document::windowTitle() const {
    return longName.empty() ? std::string(kAppTitle) : std::string(kAppTitle) + " - " + longName;
}

// The drawing counts as unsaved while it is being replaced, so that an ending signal during
// one of the reader's messages keeps what was read so far; the end of the load settles it.
// The file name is taken first: even when the file cannot
// be read, the document is named after it. Emptying the table leaves the old drawing's links
// marked; they are ended here, because the check after reading keeps every marked link whose
// sides happen to coincide, and the file, not the previous drawing, says which sides are linked.
void Document::startLoad(const std::string& fileName) {
    ++loadCount;
    modified = true;
    filePath = fileName;
    for (auto& elem : drawing)
        elem.release(grid);
    updateConnections(drawing);
}

// Whatever happened while reading, the document shows what was read and counts as saved.
// A file that was not read as it stands is let go: saving it back would replace the user's
// file with the part that was understood, so Save asks for a name instead and the save
// dialog's overwrite question guards the original. The long name read stays.
bool Document::finishLoad(ReadOutcome outcome) {
    if (!outcome.whole) filePath.clear();
    lastRead = std::move(outcome.report);
    window.host().drawingChanged();
    recount();
    modified = false;
    return outcome.linksValid;
}

ProblemListener Document::tellUser() {
    return [this](const ReadProblem& problem) { window.host().showMessage(problem.message); };
}

bool Document::load(const std::string& fileName) {
    startLoad(fileName);
    knownOnDisk.reset();
    toldAbout.reset();
    // Only a regular file (or a link to one) is opened: a folder or a device would open on
    // this system but cannot be read as a file, so it counts as not found.
    StampingReader file(fileName);
    ReadOutcome outcome;
    if (file.isOpen()) {
        std::istream in(&file);
        outcome = readCrossSection(drawing, grid, longName, in, tellUser());
        // The stamp is of the file as it was read, hashed on the way. Only a file read as it
        // stands stays bound and needs one: one the reader refused is never read whole.
        if (outcome.whole) knownOnDisk = file.finish();
    } else {
        outcome.report.problems.push_back(notFoundProblem(fileName));
        window.host().showMessage(outcome.report.problems.back().message);
        // A new name stays bound, so that saving creates the file; something that is there
        // but cannot be read (a folder, a file without read permission) must not be written over.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::status(fileName, ec))) outcome.whole = false;
    }
    const bool linksValid = finishLoad(outcome);
    knownContent.emplace(drawing, longName);
    return linksValid;
}

bool Document::loadFrom(std::istream& in, const std::string& fileName) {
    startLoad(fileName);
    knownOnDisk.reset();
    toldAbout.reset();
    knownContent.reset();
    return finishLoad(readCrossSection(drawing, grid, longName, in, tellUser()));
}

void Document::writeTo(std::ostream& out) {
    // Only links whose sides still coincide are written.
    updateConnections(drawing);
    recount();
    writeCrossSection(drawing, longName, out);
}

std::string Document::currentText() const {
    return crossSectionText(drawing, longName);
}

bool Document::saveAs(const std::string& fileName) {
    std::ostringstream text;
    writeTo(text);
    if (auto reason = writeFileSafely(fileName, text.str())) {
        // Nothing was saved: the document keeps its changes marked, and its file, so that the
        // next Save writes the file the drawing came from, not the name that failed.
        window.host().showMessage(saveFailedMessage(fileName, *reason));
        return false;
    }
    filePath = fileName;
    knownOnDisk = stampWritten(fileName, text.str());
    toldAbout.reset();
    knownContent.emplace(drawing, longName);
    window.host().formResize();
    recount();
    modified = false;
    return true;
}

bool Document::differsFromFile() const {
    return !knownContent || !knownContent->isContentOf(drawing, longName);
}

std::optional<Answer> Document::askSaveChanges() {
    const std::string name = filePath.empty() ? kUntitled : filePath;
    if (!modified) return std::nullopt;
    return window.host().askYesNoCancel("You have not saved the file " + name +
                                        ".\rDo you want to save it now?");
}

} // namespace cse
