/*
 * Turns what stopped editors left into recovery sets and the words shown about them. Putting back
 * interrupted writes can file a drawing's old content as a set flagged previousContent; claiming
 * returns the left sets, and the question for a flagged one says a save was cut short. Both steps
 * touch the store only when recoveryOpen is true.
 */
#include "lifecycle/RecoveryOffer.h"

#include <QDateTime>
#include <ctime>

#include "document/Document.h"
#include "document/FileStamp.h"
#include "files/FileWrite.h"
#include "text/Text.h"

namespace cse {

QString recoverQuestion(const LeftRecovery& left) {
    const QString name =
        left.info.originalPath.empty() ? QString(kUntitled) : toQt(left.info.originalPath);
    const QString when = QDateTime::fromSecsSinceEpoch(left.info.writtenAt)
                             .toString("yyyy-MM-dd HH:mm:ss");
    if (left.info.previousContent)
        return "The editor stopped while saving " + name + ". Recover the drawing it held before, "
               "changed at " + when + "?";
    return "Recover the unsaved drawing of " + name + ", changed at " + when + "?";
}

std::string setAsideMessage(const std::vector<std::string>& names) {
    // Names "a" and "b" join as "a, b"; the first gets no separator because the list is still
    // empty.
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    if (names.size() == 1)
        return "A recovery file that could not be read whole was set aside as " + list +
               ". The drawing in it cannot be recovered.";
    return "Recovery files that could not be read whole were set aside as " + list +
           ". The drawings in them cannot be recovered.";
}

void keepPreviousContent(RecoveryStore& recovery, const InterruptedWrite& left) {
    RecoveryInfo info;
    info.originalPath = left.target;
    // A zero oldModified is taken as no known time; the current time stands in, or the question
    // would show the 1970 epoch.
    info.writtenAt = left.oldModified != 0 ? left.oldModified : std::time(nullptr);
    // Put back, the file holds what the set holds: a save of it asks nothing.
    if (left.putBack) info.original = stampFile(left.target, left.oldContent.size());
    info.previousContent = true;
    recovery.keepLeft(left.name, left.oldContent, info);
}

std::vector<std::string> putBackInterruptedWrites(RecoveryStore& recovery, bool recoveryOpen) {
    // With the recovery folder closed, interrupted writes are still put back, but no old content
    // goes into the store.
    const auto keep = [&](const InterruptedWrite& left) {
        if (recoveryOpen) keepPreviousContent(recovery, left);
    };
    return restoreInterruptedWrites(inPlaceCopyFolder(), keep);
}

std::vector<LeftRecovery> claimLeftDrawings(RecoveryStore& recovery, bool recoveryOpen) {
    if (!recoveryOpen) return {};
    recovery.removeLeftovers();
    return recovery.claimAllLeft();
}

} // namespace cse
