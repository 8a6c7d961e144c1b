/*
 * Keeps the export formats in one table, from which the dialog's filters, the suffix and the
 * target's format are all taken.
 */
#include "exchange/ExportTarget.h"

#include <QFileInfo>

namespace cse {

namespace {
struct ExportChoice {
    const char* filter;
    const char* suffix;
    PictureFormat format;
};
// The order counts: the dialog lists the filters this way, and the first entry is the fallback for
// an unknown filter.
constexpr ExportChoice kExportChoices[] = {
    {"PNG picture (*.png)", "png", PictureFormat::Png},
    {"SVG drawing (*.svg)", "svg", PictureFormat::Svg},
    {"PDF document (*.pdf)", "pdf", PictureFormat::Pdf},
};
} // namespace

QStringList exportFilters() {
    QStringList filters;
    for (const ExportChoice& c : kExportChoices)
        filters << c.filter;
    return filters;
}

namespace {
const ExportChoice& exportChoice(const QString& nameFilter) {
    for (const ExportChoice& c : kExportChoices)
        if (nameFilter == c.filter) return c;
    return kExportChoices[0];
}
} // namespace

QString exportSuffix(const QString& nameFilter) {
    return exportChoice(nameFilter).suffix;
}

ExportTarget exportTarget(const QString& chosenName, const QString& nameFilter) {
    const ExportChoice& choice = exportChoice(nameFilter);
    QString fileName = chosenName;
    // Only the last extension is compared, ignoring case: for PNG, "plan.PNG" stays, while
    // "plan.v2" becomes "plan.v2.png".
    if (QFileInfo(fileName).suffix().compare(choice.suffix, Qt::CaseInsensitive) != 0)
        fileName += QString(".") + choice.suffix;
    return {fileName, choice.format};
}

} // namespace cse
