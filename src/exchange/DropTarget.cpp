#include "exchange/DropTarget.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "text/Text.h"

namespace cse {

namespace {
// The file an address names on this computer, its bytes as the file system spells them,
// or nothing. The path is decoded here rather than by QUrl::toLocalFile, which reads every
// escaped byte as UTF-8 (a name that is not UTF-8 would name another file) and keeps a host
// of "localhost" as part of the path.
std::optional<QString> localFileOf(const QUrl& url) {
    if (!url.isLocalFile()) return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty() || bytes.contains('\0')) return std::nullopt;
    return pathToQt(bytes.toStdString());
}
} // namespace

namespace {
DropTarget oneFile(const std::optional<QString>& local) {
    if (!local) return {{}, "Only a .cs file on this computer can be opened by dropping it here.", {}};
    const QString file = *local;
    if (!file.endsWith(".cs", Qt::CaseInsensitive))
        return {{}, QFileInfo(file).fileName() + " is not a cross section file (.cs).", {}};
    return {file, {}, {}};
}
} // namespace

DropTarget dropTarget(const QMimeData* data) {
    const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
    if (urls.size() <= 1)
        return oneFile(urls.size() == 1 ? localFileOf(urls.first()) : std::nullopt);
    DropTarget several;
    for (const QUrl& url : urls) {
        const DropTarget one = oneFile(localFileOf(url));
        if (!one.fileName.isEmpty())
            several.newWindows << one.fileName;
        else if (several.message.isEmpty())
            several.message = one.message;
    }
    return several;
}

} // namespace cse
