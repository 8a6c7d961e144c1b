#pragma once
#include <cstdint>
#include <optional>

#include "document/FileContent.h"
#include "problems/Problem.h"

namespace cse {

struct DocumentSession;

// The problems of one document session as they stand, worked out again only when the
// drawing may have changed (its table's edit count or its document's load count moved).
// The links the reader dropped are listed from the load until the drawing first differs
// from what was loaded; a change of selection is no change, an undo back to the loaded
// drawing does not bring them back.
class ProblemWatch {
  public:
    const ProblemList& problems(const DocumentSession& state);

  private:
    uint64_t seenLoad = UINT64_MAX;
    uint64_t seenEdits = UINT64_MAX;
    bool droppedShown = false;
    // The drawing as loaded (the long name aside), while the dropped links are listed.
    std::optional<FileContent> loaded;
    ProblemList found;
};

} // namespace cse
