#pragma once
#include <QString>
#include <QStringList>

class QMimeData;

namespace cse {

// What a drop on the window opens: the one .cs file on this computer it carries, or else
// the message that says why nothing is opened. A drop of several files opens each .cs file
// on this computer in a window of its own (`newWindows`, in the drop's order); the message
// then names the first one that cannot be opened, if any.
struct DropTarget {
    QString fileName;
    QString message;
    QStringList newWindows;
};
DropTarget dropTarget(const QMimeData* data);

} // namespace cse
