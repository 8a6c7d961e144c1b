#pragma once
#include <QString>

class QMimeData;

namespace cse {

// What a drop on the window opens: the one .cs file on this computer it carries, or else
// the message that says why nothing is opened.
struct DropTarget {
    QString fileName;
    QString message;
};
DropTarget dropTarget(const QMimeData* data);

} // namespace cse
