#pragma once
#include <optional>

#include "editor/Tool.h"

namespace cse {

// The draw tool: a band drawn on the surface becomes a new rectangular element, whatever it
// starts on. A gesture that stays within 4 pixels of its press is a click, which selects as
// the selection tool's click does; with every slot in use a band selects as the selection
// tool's band does.
class DrawTool final : public Tool {
  public:
    void press(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void move(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void release(DocumentSession& state, PointerAt at, Modifiers keys) override;
    void cancel(DocumentSession& state) override;
    // A drawn element names its own step; the gesture itself names none.
    std::optional<StepKind> stepKind() const override { return std::nullopt; }

    // The pointer has left the press point by more than 4 pixels: the band is being drawn.
    bool banding() const { return pastThreshold; }

  private:
    bool pastThreshold = false;
};

} // namespace cse
