#include <QApplication>

#include "app/Recovery.h"
#include "document/Document.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    return runEditor(app);
}
