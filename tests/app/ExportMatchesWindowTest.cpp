// The command line's pictures against the window's own: PNG pixel for pixel; SVG (rendered
// back without smoothing) and PDF (rendered by pdftoppm at the surface's size) within 1 %
// of the pixels, each differing pixel having one of its colour within a pixel in the window.
// Also File > Export in the window itself.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "ui_support/CrispSvg.h"
#include "ui_support/FormFixture.h"
#include "ui_support/ProgramRun.h"
#include "ui_support/WindowParts.h"

namespace cse {

namespace {

// Two squares linked side by side over a skewed element.
constexpr const char* kDrawing = "Export\r\n3 1\r\n"
                                 "(-0.6 0.4) (-0.6 -0.2) (0 -0.2) (0 0.4) \r\n"
                                 "(0 0.4) (0 -0.2) (0.6 -0.2) (0.6 0.4) \r\n"
                                 "(-0.9 -0.4) (-0.7 -0.9) (0.2 -0.8) (0.1 -0.5) \r\n"
                                 "1 right 2 left\r\n";

// Empty when `picture` is close to `reference`, else why not: at most 1 % of the pixels
// differ, and at most `allowedStray` of those have no pixel of their colour within a pixel.
std::string CloseTo(const QImage& picture, const QImage& reference, int allowedStray = 0) {
    if (picture.size() != reference.size()) return "sizes differ";
    const int w = reference.width(), h = reference.height();
    int differing = 0, stray = 0;
    std::string firstStray;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = picture.pixel(x, y) & 0xffffff;
            if (c == (reference.pixel(x, y) & 0xffffff)) continue;
            ++differing;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = reference.valid(x + dx, y + dy) &&
                           (reference.pixel(x + dx, y + dy) & 0xffffff) == c;
            if (!near && stray++ == 0)
                firstStray = ", first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                             QString::number(c, 16).toStdString() + " for " +
                             QString::number(reference.pixel(x, y) & 0xffffff, 16).toStdString();
        }
    if (differing * 100 <= w * h && stray <= allowedStray) return {};
    return std::to_string(differing) + " of " + std::to_string(w * h) + " pixels differ, " +
           std::to_string(stray) + " with no pixel of their colour nearby" + firstStray;
}

QImage RenderSvg(const QString& path, QSize size) {
    return renderSvgCrisp(path, size);
}

// Poppler's fill without smoothing sets a pixel more than the raster engine at the tip of
// a sharp corner (one at the skewed element's acute corner), which the outline does not
// cover; every other pixel must meet the rule above.
constexpr int kPdfSharpTips = 1;

QImage RenderPdf(const QString& path, const QString& prefix) {
    QProcess::execute("pdftoppm", {"-r", "72", "-aa", "no", "-aaVector", "no", "-png",
                                   "-singlefile", path, prefix});
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

struct Drawing {
    const char* name;
    const char* settings;
    const char* factor;
};

class ExportMatchesWindowTest : public FormFixture, public ::testing::WithParamInterface<Drawing> {
  protected:
    QString Out(const char* name) { return work.filePath(name); }
    QTemporaryDir work;
};

TEST_P(ExportMatchesWindowTest, EveryFormatShowsTheWindowsPicture) {
    const QString file = work.filePath("drawing.cs");
    writeText(file, kDrawing);
    WriteSettings(GetParam().settings);
    MainWindow& w = Start(file);
    ASSERT_TRUE(w.resetView(QString(GetParam().factor).toDouble()));
    const QImage window = Picture().convertToFormat(QImage::Format_RGB32);

    for (const char* format : {"png", "svg", "pdf"}) {
        SCOPED_TRACE(format);
        const QString out = Out("picture.") + format;
        const ProgramRun run = runProgram(
            {"--export", out, "--factor", GetParam().factor, file},
            configDir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (QString(format) == "png") {
            const QImage png = QImage(out).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(png.size(), window.size());
            EXPECT_EQ(png, window) << "the PNG is not the window's picture";
        } else if (QString(format) == "svg") {
            EXPECT_EQ(CloseTo(RenderSvg(out, window.size()), window), "");
        } else {
            EXPECT_EQ(CloseTo(RenderPdf(out, Out("pdf")), window, kPdfSharpTips), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ExportMatchesWindowTest,
    ::testing::Values(
        Drawing{"plain", "[VIEW]\nGrid=1\nSnapToGrid=1\nNumbering=1\n", "1"},
        Drawing{"wireframeLabels", "[VIEW]\nWireframe=1\nSideReference=1\nGrid=0\n", "1"},
        Drawing{"gridOffFactor3", "[VIEW]\nGrid=0\nNumbering=0\nSideReference=1\n", "3"},
        Drawing{"wireframeGridFactor3", "[VIEW]\nWireframe=1\nSizeValue=5\n", "3"},
        Drawing{"labelsFactor3", "[VIEW]\nSideReference=1\nSizeValue=20\n", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The view options act as the same switches in the settings file would, for one call only.
TEST_F(FormFixture, OverriddenSwitchesMatchTheSameSwitchesFromTheFile) {
    QTemporaryDir work;
    const QString file = work.filePath("d.cs"), a = work.filePath("a.png"), b = work.filePath("b.png");
    writeText(file, kDrawing);
    WriteSettings("[VIEW]\nGrid=1\nWireframe=0\n");
    ASSERT_EQ(runProgram({"--export", a, "--no-grid", "--wireframe", file}, configDir.path()).exitCode, 0);
    const std::string before = ReadSettings();
    WriteSettings("[VIEW]\nGrid=0\nWireframe=1\n");
    ASSERT_EQ(runProgram({"--export", b, file}, configDir.path()).exitCode, 0);
    EXPECT_EQ(QImage(a), QImage(b));
    EXPECT_EQ(before, "[VIEW]\nGrid=1\nWireframe=0\n") << "the export wrote the settings";
    // With the file's switches the picture differs, so the comparison above can fail.
    WriteSettings("[VIEW]\nGrid=1\nWireframe=0\n");
    ASSERT_EQ(runProgram({"--export", b, file}, configDir.path()).exitCode, 0);
    EXPECT_NE(QImage(a), QImage(b));
}

TEST_F(FormFixture, BitmapExportIsTheSaveAsBitmapFile) {
    QTemporaryDir work;
    const QString file = work.filePath("d.cs"), exported = work.filePath("e.bmp"),
                  saved = work.filePath("s.bmp");
    writeText(file, kDrawing);
    MainWindow& w = Start(file);
    ASSERT_EQ(runProgram({"--export", exported, file}, configDir.path()).exitCode, 0);
    dialogs.Then(DialogDriver::choose(saved));
    w.saveAsBitmap();
    QFile a(exported), b(saved);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_GT(bytes.size(), 200 * 198 * 3);
    EXPECT_EQ(bytes, b.readAll());
}

struct WindowExport {
    const char* filter;
    const char* typed;
    const char* written;
};

class WindowExportTest : public FormFixture, public ::testing::WithParamInterface<WindowExport> {};

TEST_P(WindowExportTest, WritesTheFormatOfTheChosenFilter) {
    QTemporaryDir work;
    const QString file = work.filePath("d.cs");
    writeText(file, kDrawing);
    MainWindow& w = Start(file);
    const QString filter = GetParam().filter, typed = work.filePath(GetParam().typed);
    dialogs.Then([filter, typed](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        dialog->selectNameFilter(filter);
        DialogDriver::choose(typed)(widget);
    });
    commandOf(w, "file.export")->trigger();
    const QImage shown = Picture().convertToFormat(QImage::Format_RGB32);
    const QString written = work.filePath(GetParam().written);
    ASSERT_TRUE(QFile::exists(written)) << QDir(work.path()).entryList().join(' ').toStdString();
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2) << "one file beside the drawing";
    if (written.endsWith(".png"))
        EXPECT_EQ(QImage(written).convertToFormat(QImage::Format_RGB32), shown);
    else if (written.endsWith(".svg"))
        EXPECT_EQ(CloseTo(RenderSvg(written, shown.size()), shown), "");
    else
        EXPECT_EQ(CloseTo(RenderPdf(written, work.filePath("pdf")), shown, kPdfSharpTips), "");
}

INSTANTIATE_TEST_SUITE_P(
    Filters, WindowExportTest,
    ::testing::Values(WindowExport{"PNG picture (*.png)", "a.png", "a.png"},
                      WindowExport{"SVG drawing (*.svg)", "b", "b.svg"},
                      WindowExport{"PDF document (*.pdf)", "c.PDF", "c.PDF"},
                      // The filter decides: a name ending otherwise gets its extension.
                      WindowExport{"SVG drawing (*.svg)", "d.png", "d.png.svg"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace

} // namespace cse
