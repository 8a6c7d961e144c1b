#include <sstream>
#include <string>
#include <vector>

#include "document/CsFixtures.h"
#include "document/CsReader.h"
#include "document/CsWriter.h"
#include "document/TempDir.h"

namespace cse {

namespace {
class ReadProblemsTest : public CsFixture {
  protected:
    const ReadReport& report() const { return state.document.lastRead; }
};

// n 10 by 10 squares, line k at x = k - 1, each line ending in `end`.
std::string SquareLines(int n, const std::string& end = "\r\n") {
    std::string lines;
    for (int k = 0; k < n; ++k) {
        auto x0 = formatCoordinate(k), x1 = formatCoordinate(k + 10);
        lines += "(" + x0 + " 0.10) (" + x0 + " 0.00) (" + x1 + " 0.00) (" + x1 + " 0.10) " + end;
    }
    return lines;
}

const std::string kReadFailed106 = "File Load failed. IO error.  Invalid file or file name\r"
                            "Error code: 106";
const std::string kInvalidLinks = "Invalid connection data.  Loading what I can.";
const std::string kTooManyLines = "Too many elements.  Only the first 50 were loaded.";

struct ProblemRow {
    const char* what;
    std::string text;
    ReadProblem expected;
};

TEST_F(ReadProblemsTest, EachProblemIsAValueWithItsKindSeverityLineAndWords) {
    using K = ProblemKind;
    using S = ProblemSeverity;
    const std::string blocks = SquareLines(2);
    const ProblemRow rows[] = {
        {"count not a number", "N\r\nx 1\r\n" + blocks, {K::ReadFailed, S::Unreadable, 2, kReadFailed106, 106}},
        {"link element not a number", "N\r\n2 1\r\n" + blocks + "a right 2 left\r\n",
         {K::ReadFailed, S::Unreadable, 5, kReadFailed106, 106}},
        {"link element zero", "N\r\n2 1\r\n" + blocks + "0 right 2 left\r\n",
         {K::InvalidConnection, S::PartLoaded, 5, kInvalidLinks, 0}},
        {"second link names a missing element", "N\r\n2 2\r\n" + blocks + "1 right 2 left\r\n2 top 7 left\r\n",
         {K::InvalidConnection, S::PartLoaded, 6, kInvalidLinks, 0}},
        // The counts may stand on lines of their own; lines are those of the text.
        {"counts on two lines", "N\r\n2\r\n1\r\n" + blocks + "1 right 9 left\r\n",
         {K::InvalidConnection, S::PartLoaded, 6, kInvalidLinks, 0}},
        {"line ends of a single LF", "N\n2 1\n" + SquareLines(2, "\n") + "0 right 2 left\n",
         {K::InvalidConnection, S::PartLoaded, 5, kInvalidLinks, 0}},
        {"line ends of a single CR", "N\r2 1\r" + SquareLines(2, "\r") + "0 right 2 left\r",
         {K::InvalidConnection, S::PartLoaded, 5, kInvalidLinks, 0}},
        {"binary", std::string("PNG\r\n\0\0", 7), {K::ReadFailed, S::Unreadable, 1, kReadFailed106, 106}},
        {"a line too long to keep", "N\r\n1 0\r\n" + std::string(kLongestLine + 1, '(') + "\r\n",
         {K::ReadFailed, S::Unreadable, 3, kReadFailed106, 106}},
        // Lines 3 to 52 are the fifty element lines read.
        {"too many elements", "N\r\n53 0\r\n" + SquareLines(53),
         {K::TooManyElements, S::PartLoaded, 53, kTooManyLines, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        host.messages.clear();
        load(r.text);
        ASSERT_EQ(report().problems.size(), 1u);
        EXPECT_EQ(report().problems[0], r.expected);
        // What the user is told is the value's own text, told once.
        EXPECT_EQ(host.messages, std::vector<std::string>{r.expected.message});
    }
}

TEST_F(ReadProblemsTest, ProblemsComeInTheOrderTheUserIsToldThem) {
    load("N\r\n53 1\r\n" + SquareLines(53) + "1 right 60 left\r\n");
    ASSERT_EQ(report().problems.size(), 2u);
    EXPECT_EQ(report().problems[0].kind, ProblemKind::TooManyElements);
    EXPECT_EQ(report().problems[1].kind, ProblemKind::InvalidConnection);
    EXPECT_EQ(report().problems[1].line, 56);
    EXPECT_EQ(host.messages, (std::vector<std::string>{kTooManyLines, kInvalidLinks}));
    EXPECT_EQ(report().skippedElementLines, 3);
}

TEST_F(ReadProblemsTest, ACleanFileLeavesAnEmptyReportAndEachReadStartsAfresh) {
    load("N\r\nx 0\r\n");
    ASSERT_EQ(report().problems.size(), 1u);
    load(kTwoBlocks);
    EXPECT_TRUE(report().problems.empty());
    EXPECT_TRUE(report().droppedLinks.empty());
    EXPECT_EQ(report().skippedElementLines, 0);

    load("N\r\n51 0\r\n" + SquareLines(51));
    EXPECT_EQ(report().skippedElementLines, 1);
    state.document.clear();
    EXPECT_TRUE(report().problems.empty());
    EXPECT_EQ(report().skippedElementLines, 0);
}

TEST_F(ReadProblemsTest, AFileThatIsNotThereIsAProblemOfNoLine) {
    TempDir dir;
    const std::string missing = (dir.path() / "none.cs").string();
    state.document.load(missing);
    ASSERT_EQ(report().problems.size(), 1u);
    EXPECT_EQ(report().problems[0], notFoundProblem(missing));
    EXPECT_EQ(report().problems[0].kind, ProblemKind::NotFound);
    EXPECT_EQ(report().problems[0].line, 0);
    EXPECT_EQ(host.messages, std::vector<std::string>{"File '" + missing + "' not found."});
}

TEST_F(ReadProblemsTest, LinksThatDoNotHoldAreDroppedWithoutAWordButReported) {
    const std::string apart =
        "N\r\n3 3\r\n" + SquareLines(1) +
        // The second square one unit right of the first's right side; the third meets it.
        "(0.11 0.10) (0.11 0.00) (0.21 0.00) (0.21 0.10) \r\n"
        "(0.21 0.10) (0.21 0.00) (0.31 0.00) (0.31 0.10) \r\n"
        "1 right 2 left\r\n"
        "2 right 3 left\r\n"
        // The same link again, named from its other end: still one link that does not hold.
        "2 left 1 right\r\n";
    load(apart);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(report().problems.empty());
    EXPECT_EQ(report().droppedLinks, (std::vector<DroppedLink>{{1, RightSide, 2, LeftSide}}));
    EXPECT_TRUE(state.elements[2].connections[3].connected); // the link that holds stays
}

// The window tells each problem while the drawing is on show behind it: the listener hears it
// with what was read up to that point already in the table, before the reading goes on.
TEST_F(ReadProblemsTest, TheListenerHearsEachProblemWhereItIsFound) {
    struct Seen {
        ProblemKind kind;
        int used;
        bool firstLinked;
    };
    std::vector<Seen> seen;
    const std::string text = "N\r\n53 2\r\n" + SquareLines(53) + "1 right 2 left\r\n1 top 0 left\r\n";
    std::istringstream in(text);
    ElementTable& table = state.elements;
    for (auto& e : table) e.release(state.grid);
    std::string longName;
    const ReadOutcome outcome = readCrossSection(table, state.grid, longName, in, [&](const ReadProblem& p) {
        int used = 0;
        for (const auto& e : table) used += e.used ? 1 : 0;
        seen.push_back({p.kind, used, table[1].connections[3].connected});
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ProblemKind::TooManyElements);
    EXPECT_EQ(seen[0].used, 50);
    EXPECT_FALSE(seen[0].firstLinked); // the links come after
    EXPECT_EQ(seen[1].kind, ProblemKind::InvalidConnection);
    EXPECT_TRUE(seen[1].firstLinked); // the link before the bad one is in
    EXPECT_EQ(outcome.report.problems.size(), 2u);
    EXPECT_FALSE(outcome.linksValid);
}
} // namespace

} // namespace cse
