#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "document/CsReader.h"
#include "document/FileContent.h"
#include "document/FileStamp.h"
#include "model/Element.h"
#include "view/Host.h"

namespace cse {

// The application title, shown in the window title and the about box.
inline constexpr const char* kAppTitle = "Halbrun Cross Section Editor";
// How a drawing that has no file yet is named to the user.
inline constexpr const char* kUntitled = "UNTITLED.CS";

// The open document: its long name, file, counts and modified flag.
class Document {
  public:
    // The document works on the drawing, whose corners rest on `grid` as they are read or
    // freed, and talks to the user through `window`.
    Document(ElementTable& drawing, const Grid& grid, HostLink& window)
        : drawing(drawing), grid(grid), window(window) {}

    std::string longName;
    std::string filePath;
    int32_t elementCount = 0;
    int32_t sideLinks = 0;
    bool modified = false;
    // Counts every clear and load: whatever kept steps of the drawing before (the history)
    // knows from a change here that they belong to another document.
    uint64_t loadCount = 0;
    // The file as it was when last read or written here; nothing for an untitled drawing,
    // and for a name that had no file when it was opened (Save then asks before writing over
    // a file that another program has made there since).
    std::optional<FileStamp> knownOnDisk;
    // The version of the file on disk the user was last told about, so each is told once.
    std::optional<FileStamp> toldAbout;
    // What the file held when it was last read or written here, or when the document was
    // made new (the empty drawing); nothing when that is not known (a recovered drawing,
    // which no file holds as it is).
    std::optional<FileContent> knownContent;
    // What the last read of a file found wrong and dropped; empty after a clear.
    ReadReport lastRead;

    // Makes the document empty and unnamed.
    void clear();
    // Recounts the elements in use and their connected sides, and refreshes the title.
    void recount();
    // Empties the element table; links are left to the caller.
    void deleteAllElements();
    // The window title: the application title, then " - " and the long name when there is one.
    std::string windowTitle() const;

    // Replaces the table with the file's drawing. False when its link data was invalid;
    // every other trouble is told to the user and what was read so far stays. After any
    // message, and for a file that is there but cannot be opened, the document has no file:
    // only a name that does not exist yet stays bound.
    bool load(const std::string& fileName);
    // The same with the text coming from a stream; fileName only names the document.
    bool loadFrom(std::istream& in, const std::string& fileName);

    // Writes the table to the file. True only when every byte reached the file; otherwise
    // the old file is untouched, the user is told why and the document stays modified.
    bool saveAs(const std::string& fileName);
    // Re-checks the links, recounts, and writes the file's text for the table as it is.
    void writeTo(std::ostream& out);
    // The file's text for the table as it stands, changing nothing (links are written as
    // they are marked; the reader checks them again): what a recovery file keeps.
    std::string currentText() const;
    // Whether the drawing differs from what the file held when it was last read or written
    // here (from the empty drawing, for a document made new and not saved since). Unlike
    // `modified`, which every press on an element sets, this looks at the drawing itself;
    // with nothing known it counts as differing.
    bool differsFromFile() const;

    // The unsaved-changes prompt: nothing when there is nothing to save, otherwise the
    // button the user pressed.
    std::optional<Answer> askSaveChanges();

  private:
    // Tells the user of each problem as the reader finds it.
    ProblemListener tellUser();
    void startLoad(const std::string& fileName);
    bool finishLoad(ReadOutcome outcome);

    ElementTable& drawing;
    const Grid& grid;
    HostLink& window;
};

} // namespace cse
