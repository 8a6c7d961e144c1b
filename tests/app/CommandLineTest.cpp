// The program's modes without a window, run as built with no display: the check's messages
// and exit status, the help texts, and the export's refusals, which must leave no file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

#include "app/CommandLine.h"
#include "app/FileCheck.h"
#include "editor/EditorState.h"
#include "ui_support/ProgramRun.h"

namespace {

// One square element, no links.
constexpr const char* kClean = "Clean\r\n1 0\r\n(-0.5 0.5) (-0.5 -0.5) (0.5 -0.5) (0.5 0.5) \r\n";
// A link naming an element that the file does not have.
constexpr const char* kBadLink =
    "Bad link\r\n1 1\r\n(-0.5 0.5) (-0.5 -0.5) (0.5 -0.5) (0.5 0.5) \r\n1 left 7 right\r\n";

std::string tooManyElements() {
    std::string text = "Crowded\r\n51 0\r\n";
    for (int i = 0; i < 51; ++i)
        text += "(0.1 0.1) (0.1 0) (0.2 0) (0.2 0.1) \r\n";
    return text;
}

class CommandLineTest : public ::testing::Test {
  protected:
    QString File(const QString& name, const std::string& text) {
        const QString path = dir.filePath(name);
        writeText(path, text);
        return path;
    }
    ProgramRun Run(const QStringList& arguments) { return runProgram(arguments, config.path()); }
    QStringList Listing(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir, config;
};

struct CheckCase {
    const char* name;
    std::vector<std::string> files; // contents; an empty one stands for a missing file
    int status;
    std::vector<const char*> messages; // each must appear on its own line
};

class CheckStatusTest : public CommandLineTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckStatusTest, ReportsEveryMessageAndTheWorstStatus) {
    QStringList arguments{"--check"};
    for (std::size_t i = 0; i < GetParam().files.size(); ++i) {
        const QString name = QString("f%1.cs").arg(i);
        arguments << (GetParam().files[i].empty() ? dir.filePath(name) : File(name, GetParam().files[i]));
    }
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, GetParam().status) << run.err.toStdString();
    const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(GetParam().messages.size())) << run.err.toStdString();
    for (const char* message : GetParam().messages) {
        const QString line = QString::fromUtf8(message).replace("DIR", dir.path());
        EXPECT_TRUE(lines.contains(line)) << "missing: " << line.toStdString() << "\nin: "
                                          << run.err.toStdString();
    }
    EXPECT_TRUE(run.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckStatusTest,
    ::testing::Values(
        CheckCase{"clean", {kClean, kClean}, 0, {}},
        CheckCase{"badLink", {kClean, kBadLink}, 1,
                  {"DIR/f1.cs: Invalid connection data.  Loading what I can."}},
        CheckCase{"tooMany", {tooManyElements()}, 1,
                  {"DIR/f0.cs: Too many elements.  Only the first 50 were loaded."}},
        // The worst file decides, whatever its place; the others are still read.
        CheckCase{"missingFirst", {"", kBadLink}, 2,
                  {"DIR/f0.cs: File 'DIR/f0.cs' not found.",
                   "DIR/f1.cs: Invalid connection data.  Loading what I can."}},
        // A binary file: the read failure's two lines become one.
        CheckCase{"binary", {std::string("PNG\0\0\0", 6)}, 2,
                  {"DIR/f0.cs: File Load failed. IO error.  Invalid file or file name Error "
                   "code: 106"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileCheck, FoldsLineBreaksAndRanksMessages) {
    EXPECT_EQ(oneLine("a\rb\nc\r\nd"), "a b c d");
    EXPECT_EQ(severityOf("Invalid connection data.  Loading what I can."), CheckResult::Damaged);
    EXPECT_EQ(severityOf("Too many elements.  Only the first 50 were loaded."), CheckResult::Damaged);
    EXPECT_EQ(severityOf("File 'x' not found."), CheckResult::Unreadable);
}

TEST(FileCheck, LoadsIntoTheStateAndGivesItsWindowBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.cs");
    writeText(path, kBadLink);
    EditorState state;
    Host window;
    state.attachHost(&window);
    std::ostringstream errors;
    EXPECT_EQ(checkCrossSection(state, path.toStdString(), errors), CheckResult::Damaged);
    EXPECT_EQ(errors.str(), path.toStdString() + ": Invalid connection data.  Loading what I can.\n");
    EXPECT_EQ(state.document.elementCount, 1);
    EXPECT_EQ(&state.host(), &window);
}

TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    const ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    for (const char* word : {"--check", "--export <OUT>", "--factor <F>", "--no-grid", "--spacing <N>", "'--'"})
        EXPECT_TRUE(help.out.contains(word)) << word;
    const ProgramRun version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(), "cross-section-editor " CSE_VERSION_EXPECTED);
}

TEST_F(CommandLineTest, AFileNamedLikeAnOptionComesAfterTheSeparator) {
    const QString path = File("-odd.cs", kClean);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const ProgramRun run = Run({"--check", "--", "-odd.cs"});
    QDir::setCurrent(before);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(fileToOpen({"cross-section-editor", "--", "-odd.cs", "more.cs"}), "-odd.cs");
    EXPECT_EQ(fileToOpen({"cross-section-editor", path, "ignored.cs"}), path);
    EXPECT_FALSE(fileToOpen({"cross-section-editor"}).has_value());
}

struct RefusalCase {
    const char* name;
    QStringList arguments; // OUT stands for the output path, IN for a readable drawing
    const char* message;   // OUT stands for the output path
    const char* out;       // the output path, relative to the test's folder
};

class ExportRefusalTest : public CommandLineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExportRefusalTest, FailsWithOneLineAndLeavesNoFile) {
    const QString in = File("in.cs", kClean);
    const QString out = dir.filePath(GetParam().out);
    if (QString(GetParam().out) == "folder.png") QDir(dir.path()).mkdir("folder.png");
    QStringList arguments;
    for (QString a : GetParam().arguments)
        arguments << a.replace("OUT", out).replace("IN", in);
    const QStringList before = Listing(dir.path());
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2);
    const QString expected = QString(GetParam().message).replace("OUT", out);
    EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_EQ(Listing(dir.path()), before);
    EXPECT_TRUE(Listing(config.path()).isEmpty()) << "the settings folder was written";
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ExportRefusalTest,
    ::testing::Values(
        RefusalCase{"factorText", {"--export", "OUT", "--factor", "big", "IN"}, "Invalid factor value.", "a.png"},
        RefusalCase{"factorZero", {"--export", "OUT", "--factor", "0", "IN"}, "Invalid factor value.", "a.png"},
        RefusalCase{"factorNegative", {"--export", "OUT", "--factor=-1", "IN"}, "Invalid factor value.", "a.png"},
        RefusalCase{"factorNaN", {"--export", "OUT", "--factor", "nan", "IN"}, "Invalid factor value.", "a.png"},
        // 41 x 200 = 8200 pixels, beyond the largest surface of 8192.
        RefusalCase{"factorTooBig", {"--export", "OUT", "--factor", "41", "IN"}, "Invalid factor value.", "a.png"},
        RefusalCase{"unknownFormat", {"--export", "OUT", "IN"}, "Cannot export 'OUT': unknown picture format", "a.gif"},
        RefusalCase{"missingFolder", {"--export", "OUT", "IN"}, "Cannot export 'OUT': No such file or directory", "no/a.png"},
        RefusalCase{"folderAsTarget", {"--export", "OUT", "IN"}, "Cannot export 'OUT': Is a directory", "folder.png"},
        RefusalCase{"twoModes", {"--check", "--export", "OUT", "IN"}, "cross-section-editor: Use --check or --export, not both.", "a.png"},
        RefusalCase{"unknownOption", {"--colour", "IN"}, "cross-section-editor: Unknown option 'colour'.", "a.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, ExportOfAnUnreadableFileStillWritesWhatWasRead) {
    const QString out = dir.filePath("bad.png");
    const ProgramRun run = Run({"--export", out, "--no-grid", File("bad.cs", kBadLink)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("bad.cs: Invalid connection data.")) << run.err.toStdString();
    QImage picture(out);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(200, 198));
    // The element that was read is there: silver in the middle.
    EXPECT_EQ(picture.pixel(100, 60), qRgb(192, 192, 192));
    EXPECT_TRUE(Listing(config.path()).isEmpty()) << "the settings folder was written";
}

} // namespace
