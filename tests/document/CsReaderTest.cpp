#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <streambuf>
#include <vector>

#include "document/CsFixtures.h"
#include "document/CsReader.h"
#include "document/CsWriter.h"

namespace cse {

namespace {
class CsReaderTest : public CsFixture {};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// n element lines, each a 10 by 10 square one step further right: line k at x = k - 1.
std::string Squares(int n) {
    std::string lines;
    for (int k = 0; k < n; ++k) {
        auto x0 = formatCoordinate(k), x1 = formatCoordinate(k + 10);
        lines += "(" + x0 + " 0.10) (" + x0 + " 0.00) (" + x1 + " 0.00) (" + x1 + " 0.10) \r\n";
    }
    return lines;
}

TEST_F(CsReaderTest, ReadsTheTwoBlocksWithTheirLink) {
    EXPECT_TRUE(load(kTwoBlocks));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.document.longName, "Two blocks");
    EXPECT_EQ(UsedCount(), 2);
    const CornerPoints first{{{-60, 30}, {-60, -30}, {0, -30}, {0, 30}}};
    const CornerPoints second{{{0, 30}, {0, -30}, {60, -30}, {60, 30}}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(At(1, k), first[k - 1]);
        EXPECT_EQ(At(2, k), second[k - 1]);
    }
    const auto& right = state.elements[1].connections[3];
    EXPECT_TRUE(right.connected);
    EXPECT_EQ(right.otherSlot, 2);
    EXPECT_EQ(right.otherSide, LeftSide);
    const auto& left = state.elements[2].connections[1];
    EXPECT_TRUE(left.connected);
    EXPECT_EQ(left.otherSlot, 1);
    EXPECT_EQ(left.otherSide, RightSide);
    EXPECT_EQ(state.document.elementCount, 2);
    EXPECT_EQ(state.document.sideLinks, 2);
}

TEST_F(CsReaderTest, CornersSitWhereReadWithOnlyTheBaseOnTheGrid) {
    state.program.settings.gridSpacing = 10;
    load("\r\n1 0\r\n(0.17 -0.23) (0.00 0.00) (0.00 0.00) (0.00 0.00) \r\n");
    const Corner& c = state.elements[1].corners[1];
    EXPECT_EQ(c.position(), (Point{17, -23}));
    EXPECT_EQ(c.baseX, 10);
    EXPECT_EQ(c.baseY, -20);
    EXPECT_EQ(static_cast<long double>(c.realX()), 17.0L);
}

// Every way a line can end on a system that may have written or edited the file.
TEST_F(CsReaderTest, AnyLineEndReadsTheSameDrawing) {
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(end));
        host.messages.clear();
        EXPECT_TRUE(load(Replace(kTwoBlocks, "\r\n", end)));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(state.document.longName, "Two blocks");
        EXPECT_EQ(UsedCount(), 2);
        EXPECT_EQ(At(2, 3), (Point{60, -30}));
        EXPECT_TRUE(state.elements[1].connections[3].connected);
    }
}

struct MessageRow {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
    bool result;
    int used;
};

TEST_F(CsReaderTest, FailuresAreToldInTheirExactWordsAndKeepWhatWasRead) {
    const std::string err106 = "File Load failed. IO error.  Invalid file or file name\r"
                               "Error code: 106";
    const std::string invalid = "Invalid connection data.  Loading what I can.";
    const std::string blocks = Squares(2);
    const MessageRow rows[] = {
        {"count not a number", "N\r\nx 1\r\n" + blocks, {err106}, true, 0},
        {"second count not a number", "N\r\n2 1x\r\n" + blocks, {err106}, true, 0},
        {"count beyond 32 bits", "N\r\n4294967298 0\r\n" + blocks, {err106}, true, 0},
        {"hex count", "N\r\n$2 0\r\n" + blocks, {err106}, true, 0},
        {"link element not a number", "N\r\n2 1\r\n" + blocks + "a right 2 left\r\n", {err106},
         true, 2},
        {"second link element not a number", "N\r\n2 1\r\n" + blocks + "1 right b left\r\n",
         {err106}, true, 2},
        {"element lines missing at the end", "N\r\n3 0\r\n" + Squares(1), {}, true, 3},
        {"link lines missing at the end", "N\r\n2 2\r\n" + blocks + "1 right 2 left\r\n",
         {invalid}, false, 2},
        {"link element zero", "N\r\n2 1\r\n" + blocks + "0 right 2 left\r\n", {invalid}, false, 2},
        {"link element above n", "N\r\n2 1\r\n" + blocks + "1 right 3 left\r\n", {invalid}, false,
         2},
        {"negative link element", "N\r\n2 1\r\n" + blocks + "-1 right 2 left\r\n", {invalid},
         false, 2},
        {"unknown side word", "N\r\n2 1\r\n" + blocks + "1 rite 2 left\r\n", {}, true, 2},
        {"rest of the count line", "N\r\n2 0 and more\r\n" + blocks, {}, true, 2},
        {"empty file", "", {}, true, 0},
        {"zero counts", "N\r\n0 0\r\n" + blocks, {}, true, 0},
        {"negative counts", "N\r\n-2 -1\r\n" + blocks, {}, true, 0},
        {"links with no elements", "N\r\n-2 1\r\n1 right 2 left\r\n", {invalid}, false, 0},
        // Two blanks leave the side word empty; the word then meets the next integer read.
        {"two blanks before a side word", "N\r\n2 1\r\n" + blocks + "1  right 2 left\r\n",
         {err106}, true, 2},
        // An empty element line takes a slot; the last element line becomes the first link.
        {"empty line among element lines", "N\r\n2 1\r\n\r\n" + blocks + "1 right 2 left\r\n",
         {err106}, true, 2},
        {"empty lines among link lines", "N\r\n2 1\r\n" + blocks + "\r\n\r\n1 right 2 left\r\n",
         {}, true, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        host.messages.clear();
        EXPECT_EQ(load(r.text), r.result);
        EXPECT_EQ(host.messages, r.messages);
        EXPECT_EQ(UsedCount(), r.used);
        EXPECT_FALSE(state.document.modified);
    }
}

TEST_F(CsReaderTest, MissingElementLinesAreElementsAtTheOrigin) {
    load("N\r\n2 0\r\n(0.10 0.20) (0.30 0.40) (0.50 0.60) (0.70 0.80) \r\n");
    EXPECT_TRUE(state.elements[2].used);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(At(2, k), (Point{0, 0}));
    EXPECT_EQ(At(1, 4), (Point{70, 80}));
}

TEST_F(CsReaderTest, AnInvalidLinkStopsTheLinksButKeepsThoseReadBefore) {
    const std::string text = Replace(kTwoBlocks, "2 1\r\n", "2 3\r\n") + "1 top 9 left\r\n" +
                             "1 bottom 2 left\r\n";
    EXPECT_FALSE(load(text));
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_EQ(state.elements[1].connections[2].otherSlot, 1); // the link after it was not read
}

TEST_F(CsReaderTest, LinksWhoseSidesDoNotCoincideAreDroppedSilently) {
    // The second block moved one unit right: the sides no longer lie on each other.
    load(Replace(kTwoBlocks, "(0.00 0.30) (0.00 -0.30) (0.60", "(0.01 0.30) (0.01 -0.30) (0.60"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.elements[2].connections[1].connected);
}

TEST_F(CsReaderTest, OnlyTheFileSaysWhichSidesAreLinked) {
    load(kTwoBlocks);
    // The same two blocks, not linked: the previous drawing's link must not come back.
    load(Replace(kTwoBlocks, "2 1\r\n", "2 0\r\n"));
    EXPECT_FALSE(state.elements[1].connections[3].connected);
    EXPECT_FALSE(state.elements[2].connections[1].connected);
    EXPECT_EQ(state.document.sideLinks, 0);
}

TEST_F(CsReaderTest, AfterAnErrorTheLinksReadSoFarStayWithoutTheGeometricCheck) {
    const std::string apart = "N\r\n2 2\r\n" + Squares(1) +
                              "(0.50 0.10) (0.50 0.00) (0.60 0.00) (0.60 0.10) \r\n"
                              "1 right 2 left\r\n1 top x left\r\n";
    load(apart);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(state.elements[1].connections[3].connected);
    EXPECT_TRUE(state.elements[2].connections[1].connected);
}

TEST_F(CsReaderTest, SideWordsIgnoreCaseAndAnythingElseIsLeft) {
    const struct {
        const char* word;
        Side side;
    } rows[] = {
        {"right", RightSide}, {"Right", RightSide}, {"RIGHT", RightSide}, {"rIgHt", RightSide},
        {"top", TopSide},     {"BOTTOM", BottomSide}, {"left", LeftSide},  {"rite", LeftSide},
        {"rightt", LeftSide}, {"bottomx", LeftSide}, {"", LeftSide},       {"\xc4top", LeftSide},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.word);
        load("N\r\n2 1\r\n" + Squares(2) + "1 " + r.word + "\n2 top\r\n");
        // Whether or not the link survives the check, it was recorded on the named side.
        EXPECT_EQ(state.elements[1].connections[r.side + 1].otherSlot, 2);
        EXPECT_EQ(state.elements[2].connections[4].otherSide, r.side);
    }
}

TEST_F(CsReaderTest, CoordinateTokens) {
    const struct {
        const char* token;
        int32_t units;
    } rows[] = {
        {"0.50", 50},        {"-0.50", -50},   {"+0.25", 25},       {"0.296", 30},
        {"-0.304", -30},     {"0.125", 12},    {"0.375", 38},       {"-0.125", -12},
        {"1e-2", 1},         {"1E3", 100000},  {"2.5e+1", 2500},    {".5", 50},
        {"5.", 500},         {"7", 700},       {"3.00", 300},       {"", 0},
        {"0,50", 0},         {"abc", 0},       {"1e", 0},           {"1e+", 0},
        {"-", 0},            {".", 0},         {"+-1", 0},          {"0x1p3", 0},
        {"nan", 0},          {"NaN", 0},       {"-nan", 0},         {"inf", 0},
        {"-INF", 0},         {"infinity", 0},  {"1e5000", 0},       {"1e-5000", 0},
        {"21474836.47", INT32_MAX},            {"-21474836.48", INT32_MIN},
        {"21474836.48", 0},  {"-21474836.49", 0}, {"1e30", 0},      {"0.5\t", 0},
    };
    for (const auto& r : rows) EXPECT_EQ(parseCoordinate(r.token), r.units) << r.token;
}

// Coordinates in the form files hold (a sign, digits, at most two decimals) are converted
// without the C library; they must come out as the general conversion makes them, to the
// unit, at the 32-bit bounds and with any number of leading zeros.
TEST_F(CsReaderTest, UsualCoordinatesReadAsTheGeneralConversionReadsThem) {
    const auto general = [](const std::string& token) -> int32_t {
        const long double units = std::strtold(token.c_str(), nullptr) * 100.0L;
        if (!(units >= -2147483648.5L && units < 2147483647.5L)) return 0;
        return static_cast<int32_t>(std::lrint(units));
    };
    std::vector<std::string> tokens = {
        "21474836.47", "21474836.48",  "-21474836.48", "-21474836.49", "21474836.4",
        "0.00",        "-0.00",        "-0",           "+0.01",        "9999999999999999",
        "99999999999999999", "1234567890123456.7", "000000000000000000000000012.34",
        "0.0000000000000000000001", "-.01", "5.", "+.5", "6666666666666666666666",
        "-66666666666666666666.66", "0000000000000000000000000000000000000000000000000001",
    };
    std::mt19937 random(7);
    const auto digits = [&](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    const char* const signs[] = {"", "+", "-"};
    while (tokens.size() < 200000) {
        std::string token = signs[random() % 3] + digits(static_cast<int>(random() % 12));
        if (random() % 4 != 0) token += "." + digits(static_cast<int>(random() % 4));
        if (token.find_first_of("0123456789") != std::string::npos) tokens.push_back(token);
    }
    for (const auto& token : tokens)
        ASSERT_EQ(parseCoordinate(token), general(token)) << token;
}

TEST_F(CsReaderTest, ABadTokenCountsAsZeroAndCoordinatesAreNotLimited) {
    load("N\r\n1 0\r\n(0,50 1.50) (-2.00 nan) (1e99 0.10) (0.20 0.30)\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(At(1, 1), (Point{0, 150}));
    EXPECT_EQ(At(1, 2), (Point{-200, 0}));
    EXPECT_EQ(At(1, 3), (Point{0, 10}));
    EXPECT_EQ(At(1, 4), (Point{20, 30})); // no blank after the last group is fine
}

TEST_F(CsReaderTest, ABlankBeforeTheParenthesisShiftsEveryCoordinate) {
    load("N\r\n1 0\r\n (-0.60 0.30) (-0.60 -0.30) (0.00 -0.30) (0.00 0.30) \r\n");
    EXPECT_EQ(At(1, 1), (Point{0, -60}));
    EXPECT_EQ(At(1, 2), (Point{30, -60}));
    EXPECT_EQ(At(1, 3), (Point{-30, 0}));
    EXPECT_EQ(At(1, 4), (Point{-30, 0}));
}

TEST_F(CsReaderTest, TheLongNameLineIsTakenWhole) {
    const struct {
        std::string text;
        std::string name;
    } rows[] = {
        {"\r\n0 0\r\n", ""},
        {"  Ramp  (b)\t\r\n0 0\r\n", "  Ramp  (b)\t"},
        {"Caf\xe9\r\n0 0\r\n", "Caf\xe9"},
        {"only a name", "only a name"},
    };
    for (const auto& r : rows) {
        load(r.text);
        EXPECT_EQ(state.document.longName, r.name);
    }
}

TEST_F(CsReaderTest, CtrlZEndsTheFile) {
    EXPECT_TRUE(load("N\r\n2 0\r\n" + Squares(1) + "\x1a" + Squares(1)));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(UsedCount(), 2);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(At(2, k), (Point{0, 0}));

    load("Ramp\x1a\r\n2 0\r\n" + Squares(2));
    EXPECT_EQ(state.document.longName, "Ramp");
    EXPECT_EQ(UsedCount(), 0);
}

TEST_F(CsReaderTest, MoreThanFiftyElementsLoadTheFirstFiftyAndStillFindTheLinks) {
    // Lines 1 and 2 are the two blocks, linked; 53 lines declared.
    const std::string blocks = kTwoBlocks.substr(kTwoBlocks.find("(-0.60"));
    const std::string elems = blocks.substr(0, blocks.find("1 right")) + Squares(51);
    EXPECT_TRUE(load("Many\r\n53 1\r\n" + elems + "1 right 2 left\r\n"));
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Too many elements.  Only the first 50 were loaded."});
    EXPECT_EQ(UsedCount(), 50);
    EXPECT_EQ(At(50, 1), (Point{47, 10})); // the 48th square
    EXPECT_TRUE(state.elements[1].connections[3].connected);

    // Links are checked against the fifty that were read.
    host.messages.clear();
    EXPECT_FALSE(load("Many\r\n53 1\r\n" + elems + "1 right 51 left\r\n"));
    EXPECT_EQ(host.messages.back(), "Invalid connection data.  Loading what I can.");
}

TEST_F(CsReaderTest, HugeCountsEndWithTheFileAndAllocateNothing) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(load("N\r\n2147483647 2147483647\r\n" + Squares(3)));
    EXPECT_EQ(UsedCount(), 50);
    EXPECT_FALSE(load("N\r\n3 2147483647\r\n" + Squares(3) + "1 right 2 left\r\n"));
    EXPECT_EQ(UsedCount(), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(CsReaderTest, ABinaryFileEndsWithAMessageAndNothingRead) {
    const std::string err106 = "File Load failed. IO error.  Invalid file or file name\r"
                               "Error code: 106";
    const std::string rows[] = {
        std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10),
        // PNG's signature stops text readers with a Ctrl-Z before the binary part.
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "N\r\n1 0\r\n(0.10 0.20)" + std::string(1, '\0') + " (0.30 0.40)\r\n",
    };
    for (const auto& text : rows) {
        host.messages.clear();
        load(text);
        EXPECT_EQ(host.messages, std::vector<std::string>{err106});
        EXPECT_EQ(UsedCount(), 0);
    }
}

TEST_F(CsReaderTest, ANulPastTheFirstBlockEndsTheReadingWhereItIs) {
    const std::string longName(9000, 'n');
    load(longName + "\r\n2 0\r\n" + Squares(1) + std::string(1, '\0') + Squares(1));
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(UsedCount(), 1);
}

// A stream that fails with a system error after the given text, as a failing disk would.
class FailingBuf : public std::streambuf {
public:
    explicit FailingBuf(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override {
        errno = EIO;
        throw std::ios_base::failure("read error");
    }

private:
    std::string text_;
};

// A stream that hands out its text a few bytes at a time, as a pipe or a slow disk does.
class TricklingBuf : public std::streambuf {
public:
    TricklingBuf(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {
        setg(text_.data(), text_.data(), text_.data());
    }

protected:
    int_type underflow() override {
        char* const end = text_.data() + text_.size();
        if (egptr() == end) return traits_type::eof();
        setg(text_.data(), egptr(), std::min(egptr() + piece_, end));
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string text_;
    std::size_t piece_;
};

// The reader takes the file in blocks: a line end, a line or a link that straddles two
// blocks, and a stream that hands out a few bytes at a time, read as the same text whole.
TEST_F(CsReaderTest, LinesAcrossBlocksAndStreamPiecesReadAsTheWholeText) {
    const std::string rest = kTwoBlocks.substr(kTwoBlocks.find("\r\n") + 2);
    for (const std::string end : {"\r\n", "\r", "\n"}) {
        for (std::size_t nameLength : {7990u, 7998u, 7999u, 8000u, 8001u, 15999u}) {
            const std::string text = std::string(nameLength, 'n') + end + Replace(rest, "\r\n", end);
            load(text);
            const std::string whole = Write();
            for (std::size_t piece : {1u, 7u, 4096u}) {
                SCOPED_TRACE(testing::PrintToString(end) + " name " + std::to_string(nameLength) +
                             " piece " + std::to_string(piece));
                host.messages.clear();
                TricklingBuf buf(text, piece);
                std::istream in(&buf);
                EXPECT_TRUE(state.document.loadFrom(in, "pipe.cs"));
                EXPECT_TRUE(host.messages.empty());
                EXPECT_EQ(state.document.longName.size(), nameLength);
                EXPECT_EQ(state.document.sideLinks, 2);
                EXPECT_EQ(Write(), whole);
            }
        }
    }
}

TEST_F(CsReaderTest, AReadErrorGivesTheSystemsNumberAndKeepsTheElementsRead) {
    // The long name is long enough that the error comes after the first element line.
    FailingBuf buf(std::string(8100, 'n') + "\r\n2 0\r\n" + Squares(1) + "(0.10 0.");
    std::istream in(&buf);
    EXPECT_TRUE(state.document.loadFrom(in, "disk.cs"));
    EXPECT_EQ(host.messages, std::vector<std::string>{
                                 "File Load failed. IO error.  Invalid file or file name\r"
                                 "Error code: " + std::to_string(EIO)});
    EXPECT_EQ(UsedCount(), 1);
    EXPECT_EQ(state.document.filePath, "");
    EXPECT_FALSE(state.document.modified);
}

// A file whose read fails at one byte, as a disk or a network share does: the stream hands
// it out in pieces and says, as a file stream does, how much the file still holds beyond
// what it has taken; the read that reaches the failing byte fails with its own number.
class FailingAtBuf : public std::streambuf {
public:
    FailingAtBuf(std::string text, std::size_t failAt, std::size_t piece, int error)
        : text_(std::move(text)), failAt_(failAt), piece_(piece), error_(error) {
        setg(text_.data(), text_.data(), text_.data());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        char* const failing = text_.data() + failAt_;
        if (egptr() == failing) {
            errno = error_;
            throw std::ios_base::failure("read error");
        }
        char* const end = text_.data() + text_.size();
        if (egptr() == end) return traits_type::eof();
        setg(egptr(), egptr(), std::min({egptr() + piece_, failing, end}));
        return traits_type::to_int_type(*gptr());
    }
    std::streamsize showmanyc() override {
        return static_cast<std::streamsize>(text_.size()) - (egptr() - text_.data());
    }

private:
    std::string text_;
    std::size_t failAt_, piece_;
    int error_;
};

// An error part-way keeps every element whose line, with its whole line end, came before
// the failing byte, and reports the failing read's own number. The first block is read
// whole before anything is taken from it, so an error inside it keeps nothing.
TEST_F(CsReaderTest, AReadErrorAtAnyByteKeepsTheElementsBeforeItAndItsNumber) {
    constexpr std::size_t kBlock = 8000;
    constexpr int kError = ETIMEDOUT;
    constexpr int kElements = 10;
    for (const std::size_t nameLength : {7900u, 15900u}) {
        const std::string text = std::string(nameLength, 'n') + "\r\n10 0\r\n" + Squares(kElements);
        std::vector<std::size_t> lineEnds; // where each element line's line feed stands
        const std::size_t firstElement = nameLength + std::strlen("\r\n10 0\r\n");
        for (std::size_t p = text.find('\n', firstElement); p != std::string::npos; p = text.find('\n', p + 1))
            lineEnds.push_back(p);
        ASSERT_EQ(lineEnds.size(), std::size_t{kElements});
        std::vector<std::size_t> failures = {1, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock - 1, 2 * kBlock,
                                             2 * kBlock + 1};
        for (const std::size_t end : lineEnds)
            for (const std::size_t at : {end - 1, end, end + 1}) failures.push_back(at);
        for (const std::size_t failAt : failures) {
            if (failAt >= text.size()) continue;
            int kept = 0;
            if (failAt >= kBlock)
                for (const std::size_t end : lineEnds) kept += end < failAt ? 1 : 0;
            for (const std::size_t piece : {1u, 7u, 4096u, 65536u}) {
                SCOPED_TRACE("name " + std::to_string(nameLength) + ", failing at " +
                             std::to_string(failAt) + ", pieces of " + std::to_string(piece));
                host.messages.clear();
                FailingAtBuf buf(text, failAt, piece, kError);
                std::istream in(&buf);
                state.document.loadFrom(in, "share.cs");
                EXPECT_EQ(host.messages, std::vector<std::string>{ioErrorMessage(kError)});
                EXPECT_EQ(UsedCount(), kept);
                if (kept > 0) {
                    EXPECT_EQ(state.document.longName.size(), nameLength);
                }
                EXPECT_EQ(state.document.filePath, "");
            }
        }
    }
}
} // namespace

namespace {
// A line longer than the reader keeps is refused as an invalid file wherever it stands, and
// the load ends as every load does.
TEST_F(CsReaderTest, ALineTooLongToKeepIsRefusedAsAnInvalidFile) {
    const std::string err106 = "File Load failed. IO error.  Invalid file or file name\r"
                               "Error code: 106";
    const std::string endless(kLongestLine + 1, 'n');
    const struct {
        std::string text;
        int elementsKept;
    } rows[] = {
        {endless, 0},
        {"N\r\n2 0\r\n" + Squares(1) + "(" + endless, 1},
    };
    for (const auto& r : rows) {
        host.messages.clear();
        host.drawingChanges = 0;
        load(r.text, "big.cs");
        EXPECT_EQ(host.messages, std::vector<std::string>{err106});
        EXPECT_EQ(UsedCount(), r.elementsKept);
        EXPECT_EQ(host.drawingChanges, 1);
        EXPECT_FALSE(state.document.modified) << "the load settles what it marked";
        EXPECT_EQ(state.document.filePath, "");
    }
    // Exactly the longest line is still read.
    host.messages.clear();
    load(std::string(kLongestLine, 'n') + "\r\n0 0\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(state.document.longName.size(), kLongestLine);
}

// A stream that reports its failure by throwing rather than by its state.
TEST_F(CsReaderTest, AnyOtherErrorWhileReadingEndsTheLoadWithTheErrorShown) {
    load(kTwoBlocks, "old.cs");
    host.messages.clear();
    host.drawingChanges = 0;
    const std::size_t titlesBefore = host.titles.size();
    FailingBuf buf("Thrown\r\n1 0\r\n" + Squares(1));
    std::istream in(&buf);
    in.exceptions(std::ios::badbit);
    state.document.loadFrom(in, "thrown.cs");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("File Load failed. ", 0), 0u) << host.messages[0];
    EXPECT_EQ(host.drawingChanges, 1);
    EXPECT_FALSE(state.document.modified) << "the load settles what it marked";
    EXPECT_EQ(state.document.filePath, "");
    EXPECT_GT(host.titles.size(), titlesBefore);
}
} // namespace

} // namespace cse
