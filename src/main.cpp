#include <QApplication>

#include "app/CommandLine.h"
#include "app/DrawingSurface.h"
#include "app/Recovery.h"
#include "document/Document.h"

int main(int argc, char* argv[]) {
    // Checking, exporting and the help texts need no window, and may run with no display.
    if (!wantsWindow(argc, argv)) return runWithoutWindow(argc, argv);

    keepFractionalScreenRatios();
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    return runEditor(app);
}
