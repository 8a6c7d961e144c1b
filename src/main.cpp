#include <QApplication>

#include "commandline/CommandLine.h"
#include "app/DrawingSurface.h"
#include "app/WindowToolkit.h"
#include "app/Recovery.h"
#include "document/Document.h"

int main(int argc, char* argv[]) {
    // Checking, exporting and the help texts need no window, and may run with no display.
    if (!wantsWindow(argc, argv)) return runWithoutWindow(argc, argv);

    // The toolkit sees none of the arguments: they are ours, read from the list kept here.
    const QStringList arguments = programArguments(argc, argv);
    ToolkitArguments toolkit(argc, argv);
    keepFractionalScreenRatios();
    const std::unique_ptr<QApplication> app = startWindowToolkit(toolkit);
    if (!app) return kNoDisplayStatus;
    QApplication::setApplicationName(kAppTitle);
    return runEditor(*app, arguments);
}
