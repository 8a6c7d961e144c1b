// What --export may write over: a regular file the user may write, directly or through a
// link; anything else is refused with exit status 2 and left as it was.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/OrdinaryUser.h"
#include "ui_support/ProgramRun.h"

namespace cse {

namespace {
namespace fs = std::filesystem;

constexpr const char* kClean = "Clean\r\n1 0\r\n(-0.5 0.5) (-0.5 -0.5) (0.5 -0.5) (0.5 0.5) \r\n";

// Runs the program as an ordinary user (when the tests run as root, for whom no file is
// read-only), with no display. That user may not reach the build folder (a clone in
// root's home is closed to others), so it runs a copy of the program from a folder anyone
// may read, started there, with a copy of the sanitizers' suppressions; the new process
// gives up root before it starts the program (becomeOrdinaryUser).
ProgramRun runAsOrdinaryUser(const QStringList& arguments, const QString& configDir) {
    if (::geteuid() != 0) return runProgram(arguments, configDir);
    std::map<QString, QString> variables{{"XDG_RUNTIME_DIR", ""}, {"HOME", configDir}};
    QTemporaryDir place;
    const QString program = place.filePath("cross-section-editor");
    if (!QFile::copy(CSE_PROGRAM, program)) return {-1, {}, "could not copy the program"};
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(place.path().toStdString(), readable);
    fs::permissions(program.toStdString(), readable);
    QString lsan = qEnvironmentVariable("LSAN_OPTIONS");
    const QRegularExpression suppressions("suppressions='?([^':]+)'?");
    if (const auto found = suppressions.match(lsan); found.hasMatch()) {
        const QString copy = place.filePath("lsan.supp");
        QFile::copy(found.captured(1), copy);
        fs::permissions(copy.toStdString(), readable);
        variables["LSAN_OPTIONS"] = lsan.replace(found.capturedStart(1), found.capturedLength(1), copy);
    }
    const OpenRootView view;
    return runCommand(program, arguments, configDir, variables, place.path(), [&view] {
        if (!becomeOrdinaryUser(view)) ::_exit(127);
    });
}

class ExportTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder anyone may write, where a rename alone could replace any file in it.
        fs::permissions(dir.path().toStdString(), fs::perms::all);
        fs::permissions(config.path().toStdString(), fs::perms::all);
        writeText(in(), kClean);
        fs::permissions(in().toStdString(), fs::perms::all);
    }
    QString in() const { return dir.filePath("in.cs"); }
    std::string at(const char* name) const { return dir.filePath(name).toStdString(); }
    QStringList Listing() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir, config;
};

TEST_F(ExportTargetTest, AFileTheUserMayNotWriteIsRefused) {
    writeText(dir.filePath("locked.png"), "old");
    fs::permissions(at("locked.png"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("locked.png", at("link.png"));
    for (const char* out : {"locked.png", "link.png"}) {
        SCOPED_TRACE(out);
        const QStringList before = Listing();
        const ProgramRun run = runAsOrdinaryUser({"--export", dir.filePath(out), in()}, config.path());
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_EQ(run.err, "Cannot export '" + dir.filePath(out) + "': Permission denied\n");
        EXPECT_EQ(Listing(), before);
        QFile locked(dir.filePath("locked.png"));
        ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
        EXPECT_EQ(locked.readAll(), "old");
    }
}

TEST_F(ExportTargetTest, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0666), 0);
    fs::create_symlink("fifo", at("fifo-link.png"));
    fs::create_symlink("fifo-link.png", at("chain.png"));
    fs::create_directory(at("folder"));
    fs::create_symlink("folder", at("folder-link.png"));
    const struct {
        const char* out;
        const char* reason;
    } rows[] = {
        {"fifo-link.png", "Not a regular file"},
        {"chain.png", "Not a regular file"},
        {"folder-link.png", "Is a directory"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.out);
        const QStringList before = Listing();
        const ProgramRun run = runProgram({"--export", dir.filePath(r.out), in()}, config.path());
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_EQ(run.err, "Cannot export '" + dir.filePath(r.out) + "': " + r.reason + "\n");
        EXPECT_EQ(Listing(), before);
    }
    EXPECT_TRUE(fs::is_fifo(at("fifo")));
    EXPECT_TRUE(fs::is_empty(at("folder")));
}

// A link to a regular file stays a link, and the file it leads to gets the picture.
TEST_F(ExportTargetTest, ALinkToARegularFileHasItsTargetReplaced) {
    fs::create_directory(at("pictures"));
    writeText(dir.filePath("pictures/real.png"), "old");
    fs::create_symlink("pictures/real.png", at("link.png"));
    const ProgramRun run = runProgram({"--export", dir.filePath("link.png"), in()}, config.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(fs::is_symlink(at("link.png")));
    EXPECT_EQ(fs::read_symlink(at("link.png")), "pictures/real.png");
    EXPECT_EQ(QImage(dir.filePath("pictures/real.png")).size(), QSize(200, 198));
    EXPECT_EQ(QDir(dir.filePath("pictures")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"real.png"});
}

// Another user's link planted in a shared sticky folder (as /tmp is) is not followed: the
// user's own file it points at stays as it was.
TEST_F(ExportTargetTest, AnotherUsersLinkInASharedStickyFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root makes a link another user's";
    QTemporaryDir home;
    writeText(home.filePath("notes.txt"), "the user's notes");
    fs::permissions(dir.path().toStdString(), fs::perms::all | fs::perms::sticky_bit);
    fs::create_symlink(home.filePath("notes.txt").toStdString(), at("report.png"));
    ASSERT_EQ(::lchown(at("report.png").c_str(), 65534, 65534), 0);
    const ProgramRun run = runProgram({"--export", dir.filePath("report.png"), in()}, config.path());
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_EQ(run.err, "Cannot export '" + dir.filePath("report.png") +
                           "': a link in a shared folder that belongs to another user\n");
    QFile notes(home.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), "the user's notes");
}
} // namespace

} // namespace cse
