#include "app/WindowToolkit.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "commandline/CommandLine.h"

namespace cse {

namespace {
// The toolkit's notices while the window's platform starts, and where they go afterwards.
struct HeldNotice {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldNotice> heldNotices;
QtMessageHandler noticesAfterStart = nullptr;

// A platform that cannot start is fatal to the toolkit, which would abort with a page of
// its own; the user is told in one line instead, and the program ends with the status of a
// command that failed.
void holdNoticesWhileStarting(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    if (type != QtFatalMsg) {
        heldNotices.push_back({type, QByteArray(context.category), text});
        return;
    }
    std::cerr << noDisplayLine() << std::endl;
    std::_Exit(kNoDisplayStatus);
}
} // namespace

std::unique_ptr<QApplication> startWindowToolkit(ToolkitArguments& arguments) {
    if (!displayNamed()) {
        std::cerr << noDisplayLine() << '\n';
        return nullptr;
    }
    heldNotices.clear();
    noticesAfterStart = qInstallMessageHandler(holdNoticesWhileStarting);
    auto app = std::make_unique<QApplication>(arguments.count(), arguments.values());
    qInstallMessageHandler(noticesAfterStart);
    for (const HeldNotice& notice : heldNotices)
        noticesAfterStart(notice.type,
                          QMessageLogContext(nullptr, 0, nullptr, notice.category.constData()),
                          notice.text);
    heldNotices.clear();
    return app;
}

} // namespace cse
