/*
 * Works out which box of device pixels must be redrawn by comparing a session with the record of
 * the one before. A differing frame empties the record, so the answer starts as the whole image.
 * Then each element is compared by value with its slot's entry, and where they differ its old and
 * new pixel boxes join the answer. The same pass updates the record, so each call changes what the
 * next one compares with.
 */
#include "picture/PictureChanges.h"

#include <algorithm>

#include "editor/DocumentSession.h"
#include "picture/PictureCache.h"
#include "view/ViewTransform.h"

namespace cse {

QRect PictureChanges::since(const DocumentSession& state, QSize size, double ratio) {
    const Settings& set = state.program.settings;
    const DrawnFrame frame{size,
                           ratio,
                           state.view.scaleX,
                           state.view.scaleY,
                           set.gridSpacing,
                           set.gridVisible,
                           set.snapToGrid,
                           set.numbering,
                           set.sideLabels,
                           set.wireframe,
                           state.program.appStarted};
    const QRect image(QPoint(0, 0), size);
    const bool fresh = !last || !(last->frame == frame);
    if (fresh) last.emplace();
    last->frame = frame;
    const ViewTransform view = atDeviceRatio(state.view, ratio);
    const int64_t margin = DeviceSizes(ratio).elementReach();
    QRect changed = fresh ? image : QRect();
    for (const Element& e : state.elements) {
        if (e.slot < 1 || e.slot > kMaxElements) return image;
        // An unused slot keeps these defaults, so leftover corner data in it never counts as a
        // change.
        DrawnElement now;
        now.used = e.used;
        if (e.used) {
            now.selected = e.selected;
            for (int k = 0; k < 4; ++k) {
                const Corner& c = e.corners[k + 1];
                now.x[k] = c.x;
                now.y[k] = c.y;
                now.cornerSelected[k] = c.selected;
                now.anchor[k] = c.anchor;
                now.side[k] = static_cast<int>(e.connections[k + 1].side);
                now.linked[k] = e.connections[k + 1].connected;
            }
        }
        DrawnElement& before = last->drawn[e.slot];
        QRect& covered = last->covers[e.slot];
        if (!fresh && now == before) continue;
        QRect covers;
        if (e.used) {
            int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
            for (int k = 0; k < 4; ++k) {
                const Point s = modelToScreen(view, {now.x[k], now.y[k]});
                left = std::min<int64_t>(left, s.x);
                right = std::max<int64_t>(right, s.x);
                top = std::min<int64_t>(top, s.y);
                bottom = std::max<int64_t>(bottom, s.y);
            }
            // Clamping to one pixel beyond either edge keeps an off-image box off the image: at
            // width 800, a box from 900 to 950 becomes column 800, which misses columns 0 to 799.
            auto clip = [](int64_t v, int to) {
                return static_cast<int>(std::clamp<int64_t>(v, -1, to));
            };
            covers =
                QRect(QPoint(clip(left - margin, size.width()), clip(top - margin, size.height())),
                      QPoint(clip(right + margin, size.width()),
                             clip(bottom + margin, size.height()))) &
                image;
        }
        // The old box is needed to erase: a move from columns 10-30 to 50-70 gives 10-70, and a
        // removed element still gives its old box.
        changed |= covered | covers;
        before = now;
        covered = covers;
    }
    return changed & image;
}

} // namespace cse
