#include <QApplication>

#include "commandline/CommandLine.h"
#include "app/DrawingSurface.h"
#include "app/WindowToolkit.h"
#include "app/Recovery.h"
#include "document/Document.h"

int main(int argc, char* argv[]) {
    // Checking, exporting and the help texts need no window, and may run with no display.
    if (!cse::wantsWindow(argc, argv)) return cse::runWithoutWindow(argc, argv);

    // The toolkit sees none of the arguments: they are ours, read from the list kept here.
    const QStringList arguments = cse::programArguments(argc, argv);
    cse::ToolkitArguments toolkit(argc, argv);
    cse::keepFractionalScreenRatios();
    const std::unique_ptr<QApplication> app = cse::startWindowToolkit(toolkit);
    if (!app) return cse::kNoDisplayStatus;
    QApplication::setApplicationName(cse::kAppTitle);
    return cse::runEditor(*app, arguments);
}
