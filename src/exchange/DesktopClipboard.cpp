#include "exchange/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/ClipboardForms.h"
#include "editor/ProgramSession.h"
#include "picture/ClipboardPicture.h"
#include "text/Text.h"

namespace cse {

DesktopClipboard::DesktopClipboard(ProgramSession& program)
    : program(program),
      grid(program.settings.gridSpacing, program.settings.snapToGrid, program.appStarted) {}

void DesktopClipboard::put(const CopiedForms& forms) {
    auto* data = new QMimeData;
    data->setData(kElementsMimeType,
                  QByteArray(forms.text.data(), static_cast<qsizetype>(forms.text.size())));
    // The long name's bytes as the window shows them: UTF-8, or Latin-1 where they are not.
    data->setText(toQt(forms.text));
    data->setData(kSvgMimeType, elementsSvg(forms.elements, program.settings, grid));
    QGuiApplication::clipboard()->setMimeData(data);
}

namespace {
HeldForm heldBytes(const QByteArray& bytes) {
    if (static_cast<std::size_t>(bytes.size()) > kLargestClipboardText) return {{}, true};
    return {bytes.toStdString(), false};
}
} // namespace

ClipboardHolding DesktopClipboard::held() const {
    ClipboardHolding holding;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return holding;
    if (data->hasFormat(kElementsMimeType)) holding.own = heldBytes(data->data(kElementsMimeType));
    if (data->hasText()) {
        const QString text = data->text();
        // Every character takes a byte at least: a longer text is refused before converting.
        if (static_cast<std::size_t>(text.size()) > kLargestClipboardText)
            holding.text = HeldForm{{}, true};
        else
            holding.text = heldBytes(QByteArray::fromStdString(fromQt(text)));
    }
    return holding;
}

} // namespace cse
