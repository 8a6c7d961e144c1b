// The floor of the start-up benchmark: a plain Qt main window with a menu bar, a tool bar
// and a status bar, built and shown the usual way and nothing more. The editor's time to a
// visible window is held against this one's (scripts/startup-bench).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        menu->addAction("&First");
        menu->addAction("&Second");
    }
    QToolBar* tools = window.addToolBar("Tools");
    tools->addAction("One");
    tools->addAction("Two");
    window.setCentralWidget(new QLabel("Ready"));
    window.statusBar()->showMessage("Ready");
    window.resize(364, 390);
    window.show();
    return app.exec();
}
