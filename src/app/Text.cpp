/*
 * Converts 8-bit strings to and from QString; file names go through QFile's own encoding instead
 * of the UTF-8 or Latin-1 choice.
 */
#include "app/Text.h"

#include <QFile>
#include <QStringDecoder>

QString toQt(const std::string& text) {
    // Stateless makes a sequence cut short at the end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!utf8.hasError()) return decoded;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQt(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) return text.toStdString();
    return text.toLatin1().toStdString();
}

QString pathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
