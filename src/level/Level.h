#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/core/Host.h"

struct State;

// The open document: its long name, file, counts and modified flag.
class TLevel {
public:
    explicit TLevel(State& state) : S(&state) {}

    std::string LongName;
    std::string FileName;
    int32_t ElemCount = 0;
    int32_t SideLinks = 0;
    bool Modified = false;

    // Makes the document empty and unnamed.
    void New();
    // Recounts the elements in use and their connected sides, and refreshes the title.
    void UpDate();
    // Empties the element table as one undoable action; links are left to the caller.
    void DeleteAllElements();
    // The window title: the application title, then " - " and the long name when there is one.
    std::string WindowTitle() const;

    // Replaces the table with the file's drawing. False when its link data was invalid;
    // every other trouble is told to the user and what was read so far stays.
    bool Load(const std::string& FileName);
    // The same with the text coming from a stream; FileName only names the document.
    bool LoadFrom(std::istream& in, const std::string& FileName);

    // Writes the table to the file. True only when every byte reached the file; otherwise
    // the old file is untouched, the user is told why and the document stays modified.
    bool SaveAs(const std::string& FileName);
    // Re-checks the links, recounts, and writes the file's text for the table as it is.
    void WriteTo(std::ostream& out);

    // The unsaved-changes prompt: nothing when there is nothing to save, otherwise the
    // button the user pressed.
    std::optional<Answer> AskSaveChanges();

private:
    void StartLoad(const std::string& fileName);
    bool FinishLoad(bool result);

    State* S;
};
