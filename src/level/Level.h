#pragma once
#include <cstdint>
#include <string>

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

private:
    State* S;
};
