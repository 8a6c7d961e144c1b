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

private:
    State* S;
};
