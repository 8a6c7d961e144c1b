#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "model/Element.h"

namespace cse {

// The desktop's clipboard as the core reaches it. The window layer binds it to the toolkit's
// clipboard; tests hand a stand-in. With none bound, Copy, Cut and Paste use the editor's own
// clipboard alone.

// The longest clipboard text that is read at all: far beyond the largest drawing (50
// elements), small enough that whatever another program copied is refused without parsing.
inline constexpr std::size_t kLargestClipboardText = 1024 * 1024;

// What Copy and Cut hand over: the copied elements packed into slots 1 upward, their links to
// each other renumbered to those slots, and the .cs text of them.
struct CopiedForms {
    ElementTable elements;
    std::string text;
};

// One form the clipboard holds: its bytes, or only that it was longer than
// kLargestClipboardText (then its bytes were not even taken).
struct HeldForm {
    std::string bytes;
    bool tooLarge = false;
};

// What the clipboard holds in the forms this editor reads: its own type, and plain text.
struct ClipboardHolding {
    std::optional<HeldForm> own;
    std::optional<HeldForm> text;
};

class SystemClipboard {
  public:
    virtual ~SystemClipboard() = default;
    // Replaces what the clipboard holds with the copied elements in every form it offers.
    virtual void put(const CopiedForms& forms) = 0;
    virtual ClipboardHolding held() const = 0;
};

} // namespace cse
