// The program's modes without a window, run as built with no display: the check's messages
// and exit status, the help texts, and the export's refusals, which must leave no file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

#include "commandline/CommandLine.h"
#include "commandline/FileCheck.h"
#include "text/Text.h"
#include "editor/DocumentSession.h"
#include "ui_support/ProgramRun.h"

namespace cse {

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

// Two blocks whose sides lie on each other, unlinked.
constexpr const char* kUnlinked = "Unlinked\r\n2 0\r\n(-0.6 0.3) (-0.6 -0.3) (0 -0.3) (0 0.3) \r\n"
                                  "(0 0.3) (0 -0.3) (0.6 -0.3) (0.6 0.3) \r\n";

struct ProblemsCase {
    const char* name;
    QStringList options;
    std::vector<std::string> files; // contents; an empty one stands for a missing file
    int status;
    std::string err; // the whole of standard error, DIR for the folder
};

class CheckProblemsTest : public CommandLineTest,
                          public ::testing::WithParamInterface<ProblemsCase> {};

// The problems come after the reader's messages of their file, in their order; without
// --problems or --strict the check is what it always was.
TEST_P(CheckProblemsTest, ListsTheProblemsAfterEachFilesMessages) {
    QStringList arguments = QStringList{"--check"} + GetParam().options;
    for (std::size_t i = 0; i < GetParam().files.size(); ++i) {
        const QString name = QString("f%1.cs").arg(i);
        arguments << (GetParam().files[i].empty() ? dir.filePath(name) : File(name, GetParam().files[i]));
    }
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, GetParam().status) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), QString::fromStdString(GetParam().err).replace("DIR", dir.path()).toStdString());
    EXPECT_TRUE(run.out.isEmpty());
}

const std::string kUnlinkedLine =
    "unlinked-sides: The right side of element 1 lies on the left side of element 2 but they "
    "are not linked\n";

INSTANTIATE_TEST_SUITE_P(
    Options, CheckProblemsTest,
    ::testing::Values(
        ProblemsCase{"plainCheckListsNone", {}, {kUnlinked, kBadLink}, 1,
                     "DIR/f1.cs: Invalid connection data.  Loading what I can.\n"},
        ProblemsCase{"problemsKeepTheStatus", {"--problems"}, {kUnlinked, kClean}, 0,
                     "DIR/f0.cs: " + kUnlinkedLine},
        ProblemsCase{"strictFailsOnAProblem", {"--strict"}, {kClean, kUnlinked}, 1,
                     "DIR/f1.cs: " + kUnlinkedLine},
        ProblemsCase{"strictPassesCleanFiles", {"--strict"}, {kClean, kClean}, 0, ""},
        ProblemsCase{"afterTheReadersMessage", {"--problems"}, {kBadLink}, 1,
                     "DIR/f0.cs: Invalid connection data.  Loading what I can.\n"
                     "DIR/f0.cs: missing-element: A link on line 4 names an element the file "
                     "does not have; it and the links after it were dropped at load\n"},
        ProblemsCase{"strictKeepsTheWorse", {"--strict"}, {kUnlinked, ""}, 2,
                     "DIR/f0.cs: " + kUnlinkedLine + "DIR/f1.cs: File 'DIR/f1.cs' not found.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, ProblemsAndStrictBelongToTheCheck) {
    const QString file = File("a.cs", kUnlinked);
    for (const char* option : {"--problems", "--strict"}) {
        const ProgramRun run = Run({option, file});
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_EQ(run.err.toStdString(), "cross-section-editor: --problems and --strict apply to "
                                         "--check only. Try 'cross-section-editor --help'.\n");
    }
}

// A name escaped in the messages is escaped alike in the problem lines.
TEST_F(CommandLineTest, ProblemLinesEscapeTheName) {
    Problem p;
    p.check = ProblemCheck::Overlap;
    p.text = "Elements 1 and 2 overlap";
    EXPECT_EQ(problemLine("a\nb.cs", p), "a\\nb.cs: overlap: Elements 1 and 2 overlap");
}

TEST(FileCheck, FoldsLineBreaks) {
    EXPECT_EQ(oneLine("a\rb\nc\r\nd"), "a b c d");
}

// The check ranks what the read found, not the words it was told in: a file whose long name
// reads like a notice is still clean, and each kind of problem gives its own result.
TEST(FileCheck, RanksWhatTheReadFound) {
    const struct {
        const char* what;
        std::string text;
        CheckResult result;
    } rows[] = {
        {"clean", "Invalid connection data.  Loading what I can.\r\n0 0\r\n", CheckResult::Clean},
        {"bad link", kBadLink, CheckResult::Damaged},
        {"too many", tooManyElements(), CheckResult::Damaged},
        {"binary", std::string("PNG\0\0\0", 6), CheckResult::Unreadable},
    };
    QTemporaryDir dir;
    ProgramSession program;
    DocumentSession state{program};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = dir.filePath(QString(r.what) + ".cs");
        writeText(path, r.text);
        std::ostringstream errors;
        EXPECT_EQ(checkCrossSection(state, path.toStdString(), errors), r.result);
    }
    std::ostringstream errors;
    EXPECT_EQ(checkCrossSection(state, dir.filePath("none.cs").toStdString(), errors),
              CheckResult::Unreadable);
}

TEST(FileCheck, LoadsIntoTheStateAndGivesItsWindowBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.cs");
    writeText(path, kBadLink);
    ProgramSession program;
    DocumentSession state{program};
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
    // The window's file is taken from the folder it was named in.
    const QStringList relative = filesToOpen({"cross-section-editor", "--", "-odd.cs", "more.cs"});
    const QStringList dotted = filesToOpen({"cross-section-editor", "./sub/../-odd.cs"});
    QDir::setCurrent(before);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Every name is a window's file, in its order, each made absolute from where it was named.
    EXPECT_EQ(relative, QStringList({path, dir.filePath("more.cs")}));
    EXPECT_EQ(dotted, QStringList{path});
    EXPECT_EQ(filesToOpen({"cross-section-editor", path, "/x/second.cs", path}),
              QStringList({path, "/x/second.cs", path}));
    EXPECT_TRUE(filesToOpen({"cross-section-editor"}).isEmpty());
}

// Files named like the toolkit's own options (-platform takes the next name as a platform
// to start, and one that does not exist is fatal) are only files after the separator.
TEST_F(CommandLineTest, NamesLikeToolkitOptionsAreFilesToo) {
    const QStringList names{"-reverse", "-widgetcount", "-platform", "bogus", "-style", "x",
                            "-display", "-qwindowgeometry"};
    for (const QString& name : names)
        File(name, kClean);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const ProgramRun check = Run(QStringList{"--check", "--"} + names);
    const ProgramRun exported = Run({"--export", "out.png", "--", "-platform"});
    QDir::setCurrent(before);
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_FALSE(QImage(dir.filePath("out.png")).isNull());
}

// The toolkit is given the program's name alone, whatever follows it.
TEST(ToolkitArgumentsTest, HoldOnlyTheProgramsName) {
    char program[] = "cross-section-editor", separator[] = "--", reverse[] = "-reverse",
         platform[] = "-platform", bogus[] = "bogus";
    char* argv[] = {program, separator, reverse, platform, bogus, nullptr};
    ToolkitArguments toolkit(5, argv);
    ASSERT_EQ(toolkit.count(), 1);
    EXPECT_EQ(toolkit.values()[0], program);
    EXPECT_EQ(toolkit.values()[1], nullptr);
    // With no name at all (a bare exec), the toolkit still gets one.
    char* none[] = {nullptr};
    ToolkitArguments bare(0, none);
    ASSERT_EQ(bare.count(), 1);
    EXPECT_STREQ(bare.values()[0], "cross-section-editor");
    EXPECT_EQ(bare.values()[1], nullptr);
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

TEST_F(CommandLineTest, ExportOfADamagedFileStillDrawsWhatWasRead) {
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

// ---- Names as the file system spells them ---------------------------------------------

std::string bytesOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FileNames, APathsTextGivesItsBytesBack) {
    const std::string rows[] = {
        "plain.cs",         "caf\xc3\xa9.cs",   // UTF-8
        "caf\xe9.cs",       "\xff\xfe",         // Latin-1, never UTF-8
        "cut\xc3",          "\x80lead",         // a character cut short, a stray byte
        "\xed\xa0\x80",     "\xc0\xaf",         // an encoded surrogate, an overlong slash
        "\xf4\x90\x80\x80", "\xf0\x90\x82\x80", // beyond U+10FFFF; U+10080, low half DC80
    };
    for (const std::string& bytes : rows) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(pathFromQt(pathToQt(bytes)), bytes);
    }
    EXPECT_EQ(pathToQt("caf\xc3\xa9"), QString::fromUtf8("café"));
    EXPECT_EQ(pathFromQt(QString::fromUtf8("café")), "caf\xc3\xa9");
    EXPECT_NE(pathToQt("caf\xe9"), pathToQt("caf\xe8"));
}

TEST(FileNames, PrintedNamesStayOnOneLine) {
    const std::pair<std::string, std::string> rows[] = {
        {"dir/plain name.cs", "dir/plain name.cs"},
        {"a\nb.cs", "a\\nb.cs"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"back\\slash\\n", "back\\\\slash\\\\n"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"del\x7f", "del\\x7f"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},   // UTF-8 as it is
        {"caf\xe9", "caf\\xe9"},          // not UTF-8
        {"nel\xc2\x85", "nel\\xc2\\x85"}, // C1
        {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},
        {"ls\xe2\x80\xa8ps\xe2\x80\xa9", "ls\\xe2\\x80\\xa8ps\\xe2\\x80\\xa9"},
        // Bidirectional controls: the override U+202E would show "evil\u202Egpj.cs" as
        // "evilsc.jpg".
        {"evil\xe2\x80\xaegpj.cs", "evil\\xe2\\x80\\xaegpj.cs"},
        {"alm\xd8\x9c", "alm\\xd8\\x9c"},
        {"lrm\xe2\x80\x8erlm\xe2\x80\x8f", "lrm\\xe2\\x80\\x8erlm\\xe2\\x80\\x8f"},
        {"lre\xe2\x80\xaa", "lre\\xe2\\x80\\xaa"},
        {"lri\xe2\x81\xa6pdi\xe2\x81\xa9", "lri\\xe2\\x81\\xa6pdi\\xe2\\x81\\xa9"},
        // Their neighbours are printed as they are: the zero width joiner, the narrow
        // no-break space, the invisible plus, Arabic letters.
        {"zwj\xe2\x80\x8d", "zwj\xe2\x80\x8d"},
        {"nnbsp\xe2\x80\xaf", "nnbsp\xe2\x80\xaf"},
        {"plus\xe2\x81\xa4", "plus\xe2\x81\xa4"},
        {"\xd8\x9b\xd8\x9d", "\xd8\x9b\xd8\x9d"},
    };
    for (const auto& [name, printed] : rows) {
        SCOPED_TRACE(name);
        EXPECT_EQ(printableName(name), printed);
    }
}

// Names with line breaks, other control characters and bytes that are not UTF-8, given to
// the real program as bytes: each reaches the file system as it was typed, and each line of
// the report is one message, the names in it printed as printableName does.
TEST_F(CommandLineTest, CheckFindsEveryNameAndPrintsItOnOneLine) {
    const std::string d = bytesOf(dir.path());
    const std::string latin = d + "/caf\xe9.cs", broken = d + "/two\nlines.cs",
                      gone = d + "/gone\xe9\r.cs";
    std::ofstream(latin, std::ios::binary) << kClean;
    std::ofstream(broken, std::ios::binary) << kBadLink;
    const ByteRun run = runProgramBytes({"--check", latin, broken, gone}, config.path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err, d + "/two\\nlines.cs: Invalid connection data.  Loading what I can.\n" +
                           d + "/gone\\xe9\\r.cs: File '" + d +
                           "/gone\\xe9\\r.cs' not found.\n");

    const ByteRun alone = runProgramBytes({"--check", latin}, config.path());
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(alone.err, "");
}

// A valid drawing followed by far more than the reader needs (here a sparse 64 GiB, as a
// file that another program keeps writing would be) is checked from what the reader needs:
// nothing waits for the file's end.
TEST_F(CommandLineTest, CheckOfAHugeFileReadsOnlyWhatTheReaderNeeds) {
    const std::string file = bytesOf(dir.path()) + "/huge.cs";
    std::ofstream(file, std::ios::binary) << kClean << std::string(16 * 1024, ' ');
    std::error_code ec;
    std::filesystem::resize_file(file, uint64_t{64} << 30, ec);
    if (ec) GTEST_SKIP() << "no sparse file of 64 GiB here: " << ec.message();
    const ByteRun run =
        runProgramBytes({"--check", file}, config.path(), {}, {}, std::chrono::seconds(20));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLineTest, ExportWritesUnderTheNameAsTyped) {
    const std::string d = bytesOf(dir.path());
    std::ofstream(d + "/caf\xe9.cs", std::ios::binary) << kClean;
    const ByteRun run =
        runProgramBytes({"--export", d + "/caf\xe9.png", d + "/caf\xe9.cs"}, config.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(namesIn(d), (std::set<std::string>{"caf\xe9.cs", "caf\xe9.png"}));
    EXPECT_EQ(contents(d + "/caf\xe9.png").substr(1, 3), "PNG");

    // A refusal names it on one line too.
    const ByteRun refused = runProgramBytes(
        {"--export", d + "/no\nfolder/a\xe9.png", d + "/caf\xe9.cs"}, config.path());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "Cannot export '" + d + "/no\\nfolder/a\\xe9.png': No such file or directory\n");
}

// ---- Outputs an export must not write ---------------------------------------------------

// The output is the file being read, by its own name written another way or through a link:
// refused before anything is read or written, the cross section left as it was.
struct SameFileCase {
    const char* name;
    const char* out;  // the output, relative to the test's folder
    const char* in;   // the input, likewise
    const char* link; // made before the run: "hard" or "soft" link `out` to `in`, or nothing
};

class SameFileTest : public CommandLineTest, public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(SameFileTest, IsRefusedAndTheCrossSectionKept) {
    const std::string d = bytesOf(dir.path());
    std::ofstream(d + "/same.svg", std::ios::binary) << kClean;
    std::filesystem::create_directory(d + "/sub");
    const std::string link = GetParam().link;
    if (link == "hard") std::filesystem::create_hard_link(d + "/same.svg", d + "/link.svg");
    if (link == "soft") std::filesystem::create_symlink("same.svg", d + "/link.svg");
    if (link == "softIn") std::filesystem::create_symlink("same.svg", d + "/in.svg");
    const std::set<std::string> before = namesIn(d);
    const std::string out = d + "/" + GetParam().out;
    const ByteRun run = runProgramBytes({"--export", out, d + "/" + GetParam().in}, config.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "Cannot export '" + out + "': it is the file being exported\n");
    EXPECT_EQ(contents(d + "/same.svg"), kClean);
    EXPECT_EQ(namesIn(d), before);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(d + "/same.svg")));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, SameFileTest,
    ::testing::Values(SameFileCase{"sameName", "same.svg", "same.svg", ""},
                      SameFileCase{"dotted", "sub/../same.svg", "./same.svg", ""},
                      SameFileCase{"hardLink", "link.svg", "same.svg", "hard"},
                      SameFileCase{"symbolicLink", "link.svg", "same.svg", "soft"},
                      SameFileCase{"inputIsTheLink", "same.svg", "in.svg", "softIn"}),
    [](const auto& info) { return std::string(info.param.name); });

// An export that fails because its file could not be read writes nothing: no new file, and
// an old picture of that name stays as it was. (What a damaged file still holds is drawn,
// with status 1: ExportOfADamagedFileStillDrawsWhatWasRead.)
struct UnreadableCase {
    const char* name;
    std::string text; // empty: no such file
    bool oldPicture;
};

class FailedExportTest : public CommandLineTest,
                         public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(FailedExportTest, LeavesNoNewOutput) {
    const std::string d = bytesOf(dir.path());
    const std::string in = d + "/in.cs", out = d + "/out.png";
    if (!GetParam().text.empty()) std::ofstream(in, std::ios::binary) << GetParam().text;
    if (GetParam().oldPicture) std::ofstream(out, std::ios::binary) << "old picture";
    const std::set<std::string> before = namesIn(d);
    const ByteRun run = runProgramBytes({"--export", out, in}, config.path());
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("Cannot export '" + out + "': '" + in +
                           "' could not be read; nothing was written\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(namesIn(d), before);
    if (GetParam().oldPicture) {
        EXPECT_EQ(contents(out), "old picture");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FailedExportTest,
    ::testing::Values(
        UnreadableCase{"missing", "", false},
        UnreadableCase{"missingOverAnOldPicture", "", true},
        // Both elements read, then a link whose element is no number: the reader stops with
        // an error, having read a drawing that could be drawn.
        UnreadableCase{"failsPartWay",
                       "Half\r\n2 1\r\n(-0.5 0.5) (-0.5 -0.5) (0.5 -0.5) (0.5 0.5) \r\n"
                       "(0.5 0.5) (0.5 -0.5) (1.5 -0.5) (1.5 0.5) \r\n1 left two right\r\n", true},
        UnreadableCase{"binary", std::string("PNG\0\0\0", 6), false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The window without a display --------------------------------------------------------

// With no display, or one that cannot be opened, the window is not started: one line says
// what it needs, the status is 2, and no settings are written.
struct NoDisplayCase {
    const char* name;
    std::map<std::string, std::string> variables;
    const char* line;
};

class NoDisplayTest : public CommandLineTest,
                      public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLine) {
    const std::string d = bytesOf(dir.path());
    std::ofstream(d + "/a.cs", std::ios::binary) << kClean;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{d + "/a.cs"}}) {
        const ByteRun run = runProgramBytes(arguments, config.path(), {}, GetParam().variables);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.err, std::string("cross-section-editor: the window needs a display, and ") +
                               GetParam().line + "; --check and --export need none.\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(Listing(config.path()).isEmpty()) << "the settings folder was written";
    // The modes without a window work with the same environment.
    const ByteRun check =
        runProgramBytes({"--check", d + "/a.cs"}, config.path(), {}, GetParam().variables);
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.err, "");
}

// No X server answers on display 4242's socket.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplayTest,
    ::testing::Values(
        NoDisplayCase{"none", {}, "none is set (DISPLAY or WAYLAND_DISPLAY)"},
        NoDisplayCase{"unusableX", {{"DISPLAY", ":4242"}},
                      "none could be opened with DISPLAY=:4242"},
        NoDisplayCase{"unknownPlatform", {{"QT_QPA_PLATFORM", "bogus"}},
                      "none could be opened with QT_QPA_PLATFORM=bogus"},
        NoDisplayCase{"xcbWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}},
                      "none could be opened with QT_QPA_PLATFORM=xcb"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace cse
