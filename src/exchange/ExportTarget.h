#pragma once
#include <QString>
#include <QStringList>

#include "picture/PictureExport.h"

namespace cse {

// What File > Export writes: the formats its dialog offers, and the file a chosen name and
// filter make.

// The filters of the Export dialog, one a format: PNG, SVG, PDF.
QStringList exportFilters();
// The extension of the chosen filter's format, without the dot: "png" for an unknown one.
QString exportSuffix(const QString& nameFilter);
// The file an export writes and its format: the format of the chosen filter, and the chosen
// name with that format's extension added when it does not end in it already.
struct ExportTarget {
    QString fileName;
    PictureFormat format;
};
ExportTarget exportTarget(const QString& chosenName, const QString& nameFilter);

} // namespace cse
