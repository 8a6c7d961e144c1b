#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/Element.h"

namespace cse {

// What a drawing's file text is made of, slot by slot: the long name, which slots are in use,
// their corners and their links. The text is written from nothing else, so equal contents
// always give equal texts, and comparing contents tells whether the drawing is still the
// file's without writing the text (which every undo and redo asks). Contents that differ
// may still write the same text (the same elements in other slots); they count as
// differing, which at worst asks about saving a drawing that has not changed.
class FileContent {
  public:
    FileContent(const ElementTable& drawing, const std::string& longName);
    // Whether `drawing` named `longName` has this content, without copying it.
    bool isContentOf(const ElementTable& drawing, const std::string& longName) const;

  private:
    struct Link {
        int32_t otherSlot = 0;
        int32_t side = 0;
        int32_t otherSide = 0;
        bool connected = false;
        friend bool operator==(const Link&, const Link&) = default;
    };
    struct Slot {
        std::array<Point, 4> corners{};
        std::array<Link, 4> links{};
        bool used = false;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    // Free slots and ended links are all alike: nothing of them reaches the text.
    static Slot slotOf(const Element& element);

    std::string longName;
    std::array<Slot, kMaxElements> contents;
};

} // namespace cse
