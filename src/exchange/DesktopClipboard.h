#pragma once
#include <QString>

#include "editor/SystemClipboard.h"
#include "model/Grid.h"

namespace cse {

struct ProgramSession;

// The SVG form's type.
inline constexpr const char* kSvgMimeType = "image/svg+xml";

// The desktop's clipboard through the toolkit's: Copy's three forms (the editor's own type,
// plain text and SVG) go there, and Paste reads the own type and plain text back. The SVG is
// drawn with the program's view switches and grid as they are at the copy.
class DesktopClipboard : public SystemClipboard {
  public:
    explicit DesktopClipboard(ProgramSession& program);
    void put(const CopiedForms& forms) override;
    ClipboardHolding held() const override;

  private:
    ProgramSession& program;
    Grid grid;
};

} // namespace cse
