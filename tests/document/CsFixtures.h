#pragma once
#include <sstream>
#include <string>

#include "support/StateFixture.h"

namespace cse {

// Two 60 by 60 blocks side by side, the right side of the first linked to the left side of
// the second: the file as the editor writes it, byte for byte.
inline const std::string kTwoBlocks = "Two blocks\r\n"
                                      "2 1\r\n"
                                      "(-0.60 0.30) (-0.60 -0.30) (0.00 -0.30) (0.00 0.30) \r\n"
                                      "(0.00 0.30) (0.00 -0.30) (0.60 -0.30) (0.60 0.30) \r\n"
                                      "1 right 2 left\r\n";

// A state as after start-up whose table is read from and written to in-memory texts.
class CsFixture : public StateFixture {
protected:
    bool load(const std::string& text, const std::string& name = "mem.cs") {
        std::istringstream in(text);
        return state.document.loadFrom(in, name);
    }
    std::string Write() {
        std::ostringstream out;
        state.document.writeTo(out);
        return out.str();
    }
    int UsedCount() const {
        int n = 0;
        for (const auto& e : state.elements) n += e.used ? 1 : 0;
        return n;
    }
    Point At(int slot, int corner) const { return state.elements[slot].corners[corner].position(); }
};

} // namespace cse
