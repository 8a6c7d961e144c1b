#pragma once
#include "editor/DocumentSession.h"

namespace cse {

// All the picture may see of a drawing, read-only: the element table, the view switches and
// grid, and the view. A document session converts to one where a picture is asked for, so
// the picture never holds the session, let alone changes it.
struct PictureSubject {
    PictureSubject(const ElementTable& elements, const Settings& settings, const Grid& grid,
                   const ViewTransform& view)
        : elements(elements), settings(settings), grid(grid), view(view) {}
    // NOLINTNEXTLINE(google-explicit-constructor): every caller draws a session's picture.
    PictureSubject(const DocumentSession& session)
        : PictureSubject(session.elements, session.program.settings, session.grid, session.view) {}

    const ElementTable& elements;
    const Settings& settings;
    const Grid& grid;
    const ViewTransform& view;
};

} // namespace cse
