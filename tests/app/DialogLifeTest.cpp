// The window's dialogs: none exists before it is needed, and each opens the way it did when
// all were built with the window: the folder the editor started in at first, then whatever
// it was left at (folder, filter, typed name, values).
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/ZoomFactorDialog.h"
#include "ui_support/FormFixture.h"
#include "ui_support/ProgramRun.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

// What a file dialog shows as it opens.
struct FileDialogView {
    QString title;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QStringList filters;
    QString filter;
    QString suffix;
    QString folder;
    QString name;
};

FileDialogView ViewOf(QWidget* widget) {
    auto* d = qobject_cast<QFileDialog*>(widget);
    if (!d) return {};
    return {d->windowTitle(),
            d->acceptMode(),
            d->fileMode(),
            d->nameFilters(),
            d->selectedNameFilter(),
            d->defaultSuffix(),
            d->directory().absolutePath(),
            d->findChild<QLineEdit*>("fileNameEdit")->text()};
}

// Runs the working folder of a test and puts the old one back afterwards.
class WorkingFolder {
  public:
    explicit WorkingFolder(const QString& path) : before(QDir::currentPath()) {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(before); }

  private:
    QString before;
};

std::string Canonical(const QString& path) {
    return QDir(path).canonicalPath().toStdString();
}

class DialogLifeTest : public FormFixture {};

TEST_F(DialogLifeTest, NoDialogExistsUntilOneIsNeeded) {
    MainWindow& w = Start();
    // A file dialog reads its folder and types every file in it as soon as it exists.
    EXPECT_TRUE(w.findChildren<QDialog*>().isEmpty());
    EXPECT_TRUE(w.findChildren<QFileSystemModel*>().isEmpty());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(top), nullptr) << top->metaObject()->className();

    // Each is built at its first opening and the same one opens again.
    commandOf(w, "help.about")->trigger();
    commandOf(w, "view.resetWindowFactor")->trigger();
    ASSERT_EQ(w.findChildren<QDialog*>().size(), 2);
    commandOf(w, "help.about")->trigger();
    commandOf(w, "view.resetWindowFactor")->trigger();
    EXPECT_EQ(w.findChildren<QDialog*>().size(), 2);
    EXPECT_EQ(dialogs.Kinds(), QStringList({"cse::AboutDialog", "cse::ZoomFactorDialog",
                                            "cse::AboutDialog", "cse::ZoomFactorDialog"}));
    EXPECT_EQ(w.findChildren<QFileDialog*>().size(), 0);
}

// Every file dialog as it first opens: its kind, filters and folder.
TEST_F(DialogLifeTest, FileDialogsOpenWithTheirModesFiltersAndTheStartFolder) {
    QTemporaryDir startFolder;
    const WorkingFolder cwd(startFolder.path());
    MainWindow& w = Start();
    struct Row {
        QAction* item;
        const char* title;
        QFileDialog::AcceptMode acceptMode;
        QFileDialog::FileMode fileMode;
        QStringList filters;
        const char* suffix;
    };
    const std::string folder = Canonical(startFolder.path());
    const Row rows[] = {
        {commandOf(w, "file.open"),
         "Open",
         QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile,
         {"Halbrun cross section files (*.cs)"},
         ""},
        {commandOf(w, "file.saveAs"),
         "Save As",
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile,
         {"Halbrun cross section file (*.cs)"},
         "cs"},
        {commandOf(w, "file.saveAsBitmap"),
         "Save As",
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile,
         {"Bitmap picture of Cross Section (*.bmp)"},
         "bmp"},
        {commandOf(w, "file.export"), "Export", QFileDialog::AcceptSave, QFileDialog::AnyFile,
         exportFilters(), ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item->text().toStdString());
        FileDialogView seen;
        dialogs.Then([&](QWidget* d) {
            seen = ViewOf(d);
            qobject_cast<QDialog*>(d)->reject();
        });
        r.item->trigger();
        EXPECT_EQ(seen.title.toStdString(), r.title);
        EXPECT_EQ(seen.acceptMode, r.acceptMode);
        EXPECT_EQ(seen.fileMode, r.fileMode);
        EXPECT_EQ(seen.filters.join('|').toStdString(), r.filters.join('|').toStdString());
        // The first filter is the one chosen.
        EXPECT_EQ(seen.filter.toStdString(), r.filters.first().toStdString());
        EXPECT_EQ(seen.suffix.toStdString(), r.suffix);
        EXPECT_EQ(seen.name.toStdString(), "");
        // Every one starts in the folder the editor started in.
        EXPECT_EQ(Canonical(seen.folder), folder);
    }
}

// A dialog opened for the first time late in a run starts where it would have started had
// it been built with the window: in the folder the editor started in, not in the folder the
// process works in now, nor in the last folder another file dialog visited.
TEST_F(DialogLifeTest, AFileDialogFirstOpenedLateStartsInTheStartFolder) {
    QTemporaryDir startFolder, laterFolder, visitedFolder;
    const WorkingFolder cwd(startFolder.path());
    MainWindow& w = Start();
    QDir::setCurrent(laterFolder.path());

    // Another dialog goes elsewhere and a picture is saved there.
    dialogs.Then(DialogDriver::choose(visitedFolder.filePath("picture")));
    commandOf(w, "file.saveAsBitmap")->trigger();
    ASSERT_TRUE(QFile::exists(visitedFolder.filePath("picture.bmp")));

    for (QAction* item :
         {commandOf(w, "file.open"), commandOf(w, "file.export"), commandOf(w, "file.saveAs")}) {
        SCOPED_TRACE(item->text().toStdString());
        QString folder;
        dialogs.Then([&](QWidget* d) {
            folder = ViewOf(d).folder;
            qobject_cast<QDialog*>(d)->reject();
        });
        item->trigger();
        EXPECT_EQ(Canonical(folder), Canonical(startFolder.path()));
    }
}

// Each file dialog opens again as it was left, whether it was accepted or cancelled.
TEST_F(DialogLifeTest, FileDialogsOpenAgainAsTheyWereLeft) {
    QTemporaryDir folder;
    writeText(folder.filePath("drawing.cs"),
              "Square\r\n1 0\r\n"
              "(-0.50 0.50) (-0.50 -0.50) (0.50 -0.50) (0.50 0.50) \r\n");
    MainWindow& w = Start();
    struct Row {
        QAction* item;
        std::function<void(QWidget*)> leave;
    };
    const Row rows[] = {
        // Accepted: a drawing is opened from another folder.
        {commandOf(w, "file.open"), DialogDriver::choose(folder.filePath("drawing.cs"))},
        // Cancelled after another filter, folder and a typed name.
        {commandOf(w, "file.export"),
         [&](QWidget* d) {
             auto* dialog = qobject_cast<QFileDialog*>(d);
             dialog->selectNameFilter("SVG drawing (*.svg)");
             dialog->setDirectory(folder.path());
             dialog->findChild<QLineEdit*>("fileNameEdit")->setText("half done");
             dialog->reject();
         }},
        // Accepted: a picture is written.
        {commandOf(w, "file.saveAsBitmap"), DialogDriver::choose(folder.filePath("picture"))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.item->text().toStdString());
        FileDialogView left, reopened;
        dialogs.Then([&](QWidget* d) {
            r.leave(d);
            left = ViewOf(d);
        });
        r.item->trigger();
        dialogs.Then([&](QWidget* d) {
            reopened = ViewOf(d);
            qobject_cast<QDialog*>(d)->reject();
        });
        r.item->trigger();
        EXPECT_EQ(Canonical(left.folder), Canonical(folder.path()));
        EXPECT_EQ(reopened.folder.toStdString(), left.folder.toStdString());
        EXPECT_EQ(reopened.filter.toStdString(), left.filter.toStdString());
        EXPECT_EQ(reopened.name.toStdString(), left.name.toStdString());
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    EXPECT_EQ(state->document.longName, "Square");
    EXPECT_TRUE(QFile::exists(folder.filePath("picture.bmp")));
}

TEST_F(DialogLifeTest, TheFactorDialogKeepsItsTextFromOneOpeningToTheNext) {
    MainWindow& w = Start();
    dialogs.Then(DialogDriver::Type("1.5"));
    commandOf(w, "view.resetWindowFactor")->trigger();
    QString shown;
    dialogs.Then([&](QWidget* d) {
        shown = qobject_cast<ZoomFactorDialog*>(d)->factorEdit->text();
        qobject_cast<QDialog*>(d)->accept();
    });
    commandOf(w, "view.resetWindowFactor")->trigger();
    EXPECT_EQ(shown, "1.5");
}

} // namespace

} // namespace cse
