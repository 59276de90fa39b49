// Text files: the line rules of reading and writing, reading in blocks and
// only the head, copies, a file or a set of files replaced whole through
// temporaries, the next start after a set was cut short, and the messages
// that name a file.
#include "platform/core/AnsiText.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"
#include "platform/core/FileSet.h"
#include "platform/core/LeftoverTemporaries.h"
#include "platform/core/TemporaryFile.h"
#include "platform/core/TextFile.h"
#include "platform/core/TextLineSplitter.h"
#include "support/FileFaults.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

TEST(TextFile, SplitsLinesTheWayTheHostWritesThem)
{
    struct Case {
        std::string bytes;
        TextLines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},          // a line end after the last line adds no line
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}},  // an empty line at the end does
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},          // LF then CR: two line ends
        {"a\r\nb\0c\r\nd"s, {"a", "b"}},     // a NUL byte ends the text
        {"\xE4\r\n", {"\xE4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines);
        // Read in blocks, as a file is, the lines are the same wherever the
        // blocks are cut: inside a line, between CR and LF, before a NUL.
        for (std::size_t blockSize = 1; blockSize <= 4; ++blockSize) {
            SCOPED_TRACE(blockSize);
            TextLines lines;
            std::string line;
            TextLineSplitter splitter([&](std::string_view piece, bool lineEnds) {
                line += piece;
                if (lineEnds) {
                    lines.push_back(line);
                    line.clear();
                }
            });
            for (std::size_t at = 0; at < c.bytes.size(); at += blockSize)
                splitter.Feed(std::string_view(c.bytes).substr(at, blockSize));
            splitter.Finish();
            EXPECT_EQ(lines, c.lines);
        }
    }
}

TEST(TextFile, TheScanStopsAtTheFirstLineEndOrNul)
{
    // Long enough for two blocks of 32 bytes, a word of eight and three bytes
    // more, so that the stop lies in every byte of each way of looking.
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-abcdefghijk";
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char stop : {'\r', '\n', '\0'}) {
            std::string bytes = text;
            bytes[at] = stop;
            if (at + 1 < bytes.size())
                bytes[at + 1] = '\n'; // a later stop must not win
            EXPECT_EQ(FindLineStop(bytes.data(), bytes.data() + bytes.size()) - bytes.data(),
                      static_cast<std::ptrdiff_t>(at))
                << "stop " << int(stop) << " at " << at;
        }
    }
    EXPECT_EQ(FindLineStop(text.data(), text.data() + text.size()), text.data() + text.size());
    // Bytes that differ from a stop by one bit or by a borrow are no stops.
    const std::string near = "\x0b\x0c\x0e\x8d\x8a\x80\x01\xff\x09\x2d\x1d\x11";
    EXPECT_EQ(FindLineStop(near.data(), near.data() + near.size()), near.data() + near.size());
}

TEST(TextFile, AFileLargerThanABlockIsReadInPiecesByTheSameRules)
{
    // A byte order mark, then lines of 1283 bytes and CR LF: the CR of line
    // 102 is the last byte of the first block of 128 KiB (3 + 102 x 1285 - 2
    // = 131071), its LF the first of the next. At the end a NUL with only
    // NULs behind it.
    std::string bytes = "\xEF\xBB\xBF";
    TextLines expected;
    for (int n = 0; n < 300; ++n) {
        std::string line(1283, static_cast<char>('a' + n % 26));
        expected.push_back(line);
        bytes += line + "\r\n";
    }
    bytes += std::string(5, '\0');
    TempDir dir;
    dir.Write("BNWZW.TMP", bytes);
    TextLines lines;
    std::string line;
    std::size_t pieces = 0;
    const auto sink = [&](std::string_view piece, bool lineEnds) {
        ++pieces;
        line += piece;
        if (lineEnds) {
            lines.push_back(line);
            line.clear();
        }
    };
    ASSERT_EQ(StreamTextFile(dir.File("BNWZW.TMP"), sink, /*skipUtf8Bom=*/true), TextRead::Read);
    EXPECT_EQ(lines, expected);
    EXPECT_GT(pieces, lines.size()) << "some lines came in two pieces";

    lines.clear();
    ASSERT_EQ(StreamTextFile(dir.File("BNWZW.TMP"), sink), TextRead::Read);
    ASSERT_EQ(lines.size(), 300u);
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF" + expected[0]) << "the mark is text unless it is to be skipped";

    dir.Write("BNWZW.TMP", bytes + "x");
    EXPECT_EQ(StreamTextFile(dir.File("BNWZW.TMP"), sink), TextRead::TextAfterNul);
    EXPECT_EQ(StreamTextFile(dir.File("fehlt"), sink), TextRead::Unreadable);
    EXPECT_EQ(StreamTextFile(dir.Path(), sink), TextRead::Unreadable);
}

TEST(TextFile, ACopyIsWholeOrNothing)
{
    TempDir dir;
    std::string bytes;
    for (int n = 0; n < 100000; ++n)
        bytes += std::to_string(n) + ";\r";
    dir.Write("BNWZW.TMP", bytes);
    dir.Write("BNWZW.ALT", "old");
    const FileCopy copied = CopyFileSafely(dir.File("BNWZW.TMP"), dir.File("BNWZW.ALT"));
    EXPECT_EQ(copied.Result, CopyResult::Copied);
    EXPECT_EQ(dir.Read("BNWZW.ALT"), bytes);

    EXPECT_EQ(CopyFileSafely(dir.File("fehlt"), dir.File("neu")).Result, CopyResult::NoSource);
    EXPECT_EQ(CopyFileSafely(dir.Path(), dir.File("neu")).Result, CopyResult::Unreadable);
    ASSERT_TRUE(QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("Ordner")));
    const FileCopy blocked = CopyFileSafely(dir.File("BNWZW.TMP"), dir.File("Ordner"));
    EXPECT_EQ(blocked.Result, CopyResult::WriteFailed);
    EXPECT_EQ(blocked.Fault, WriteFault::FolderInTheWay);
    EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.TMP Ordner") << "no half copy is left";
}

TEST(TextFile, ANulWithTextAfterItIsFound)
{
    // Reading ends at a NUL: what follows it would be lost, unless it is NULs only.
    struct Case {
        std::string bytes;
        bool textAfterNul;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", false},
        {"", false},
        {"a\r\n\0"s, false},
        {"a\r\n\0\0\0"s, false},
        {"a\r\n\0b\r\n"s, true},
        {"\0\r\n"s, true},
        {"a\0\0x"s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(HasTextAfterNul(c.bytes), c.textAfterNul);
    }
}

TEST(TextFile, WritesCrLfAfterEveryLineAndNothingForNoLines)
{
    EXPECT_EQ(JoinTextLines({}), "");
    EXPECT_EQ(JoinTextLines({""}), "\r\n");
    EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

namespace {

// A device that takes the first `capacity` bytes and refuses the rest, as a
// full disk does.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (written_ + length > capacity_)
            return -1;
        written_ += length;
        return length;
    }

private:
    qint64 capacity_;
    qint64 written_ = 0;
};

} // namespace

TEST(TextFile, WriteReportsADeviceThatFails)
{
    FailingDevice full(5);
    EXPECT_FALSE(WriteTextLines(full, {"abc", "def"}));
    FailingDevice roomy(100);
    EXPECT_TRUE(WriteTextLines(roomy, {"abc", "def"}));
}

TEST(TextFile, ReplacesAFileWholeAndLeavesNoTemporaryFile)
{
    TempDir dir;
    dir.Write("BNWZW.TMP", "old contents that are longer\r\n");
    ASSERT_EQ(WriteTextFile(dir.File("BNWZW.TMP"), {"07;1;", ""}), WriteFault::None);
    EXPECT_EQ(dir.Read("BNWZW.TMP"), "07;1;\r\n\r\n");
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP");
}

TEST(TextFile, AFailedWriteKeepsWhatWasThere)
{
    TempDir dir;
    QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("BNW-1211"));
    EXPECT_EQ(WriteTextFile(dir.File("BNW-1211"), {"record"}), WriteFault::FolderInTheWay);
    EXPECT_EQ(dir.Listing(), "BNW-1211");
    EXPECT_EQ(WriteTextFile(dir.File("kein/Ordner"), {"record"}), WriteFault::Other) << "no such folder";
    EXPECT_EQ(dir.Listing(), "BNW-1211");
}

namespace {

// Bytes this process has read through read() and the like so far.
long long BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray first = io.readLine(); // "rchar: N"
    return first.startsWith("rchar:") ? first.mid(6).trimmed().toLongLong() : -1;
}

} // namespace

TEST(TextFile, TheHeadOfAFileIsReadAsFarAsItsLinesGo)
{
    struct Case {
        const char* what;
        std::string bytes;
        TextLines lines; // at most 3 + 1
    };
    const Case cases[] = {
        {"three lines", "a\r\nb\nc", {"a", "b", "c"}},
        {"a line end after the last line adds no line", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"an empty line at the end does", "a\r\nb\r\nc\r\n\r\n", {"a", "b", "c", ""}},
        {"CR alone, LF alone", "a\rb\nc\r", {"a", "b", "c"}},
        {"a fourth line ends the reading", "a\nb\nc\nd\ne\nf", {"a", "b", "c", "d"}},
        {"a NUL byte ends the text", "a\nb"s + '\0' + "\nc\nd\ne", {"a", "b"}},
        {"nothing", "", {}},
        // CR LF split across the pieces it is read in counts once.
        {"CR LF across two pieces", std::string(64 * 1024 - 1, 'x') + "\r\nb\nc\nd", {std::string(64 * 1024 - 1, 'x'), "b", "c", "d"}},
        {"a line longer than a piece", std::string(200'000, 'y') + "\nb", {std::string(200'000, 'y'), "b"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("STAMMD", c.bytes);
        EXPECT_EQ(ReadTextFileHead(dir.File("STAMMD"), 3), c.lines);
    }
    EXPECT_FALSE(ReadTextFileHead(dir.Path(), 3).has_value()) << "a folder";
    EXPECT_FALSE(ReadTextFileHead(dir.File("fehlt"), 3).has_value());

    // 64 MB of line feeds: the first 1251 lines are in the first few bytes,
    // and the rest is neither read nor held.
    dir.Write("STAMMD", std::string(64 << 20, '\n'));
    const long long before = BytesRead();
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    const auto lines = ReadTextFileHead(dir.File("STAMMD"), 1250);
    const long long read = BytesRead() - before;
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), 1251u);
    EXPECT_LT(read, 1 << 20) << "bytes read";
}

TEST(TextFile, AHeadLineLongerThanAllowedIsGivenOneByteOverItsLimit)
{
    struct Case {
        const char* what;
        std::string bytes;
        TextLines lines; // at most 3 + 1, each at most 4 + 1 bytes
    };
    const Case cases[] = {
        {"as long as allowed", "abcd\r\n1234\r\nxy", {"abcd", "1234", "xy"}},
        {"one byte over", "abcde\r\nb\r\nc", {"abcde", "b", "c"}},
        {"far over, the lines after it still counted", "abcdefghij\nb\rc\r\nd\ne", {"abcde", "b", "c", "d"}},
        {"the line after the last one cut too", "a\nb\nc\n" + std::string(100, 'd'), {"a", "b", "c", "ddddd"}},
        // The line runs through several blocks of reading, and CR LF lies
        // across two of them.
        {"over several blocks", std::string(3 * 128 * 1024 - 1, 'x') + "\r\nb\nc", {"xxxxx", "b", "c"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("STAMMD", c.bytes);
        EXPECT_EQ(ReadTextFileHead(dir.File("STAMMD"), 3, 4), c.lines);
    }
}

TEST(TextFile, ASetOfFilesIsReplacedWholeOrNotAtAll)
{
    const TextLines first = {"W1", "W2"};
    const TextLines second = {"S"};
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> before; // "<folder>" makes a folder
        WriteFault fault;
        std::size_t failed;
        std::string listingAfter;
        std::string firstAfter, secondAfter;
    };
    const Case cases[] = {
        {"both new", {}, WriteFault::None, 0, "A B", "W1\r\nW2\r\n", "S\r\n"},
        {"both replaced", {{"A", "alt A"}, {"B", "alt B"}}, WriteFault::None, 0, "A B", "W1\r\nW2\r\n", "S\r\n"},
        {"a folder in the way of the second keeps the first as it was",
         {{"A", "alt A"}, {"B", "<folder>"}}, WriteFault::FolderInTheWay, 1, "A B", "alt A", "<folder>"},
        {"a folder in the way of the first", {{"A", "<folder>"}}, WriteFault::FolderInTheWay, 0, "A", "<folder>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const auto& [name, bytes] : c.before) {
            if (bytes == "<folder>")
                ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File(name))));
            else
                dir.Write(name, bytes);
        }
        const FileSetFault fault = WriteTextFileSet({{dir.File("A"), &first}, {dir.File("B"), &second}});
        EXPECT_EQ(fault.Fault, c.fault);
        EXPECT_EQ(fault.Failed, c.failed);
        EXPECT_EQ(fault.Replaced, 0u);
        EXPECT_EQ(dir.Listing(), c.listingAfter) << "no temporary is left";
        const auto contents = [&dir](const std::string& name) {
            return QFileInfo(QString::fromStdString(dir.File(name))).isDir() ? "<folder>" : dir.Exists(name) ? dir.Read(name) : "";
        };
        EXPECT_EQ(contents("A"), c.firstAfter);
        EXPECT_EQ(contents("B"), c.secondAfter);
    }
}

TEST(TextFile, OnlyTheProgramsOwnTemporariesAreCleared)
{
    EXPECT_TRUE(IsTemporaryFileOf("BNWZW.TMP.~saldivo-0f1e2d3c4b5a", "BNWZW.TMP"));
    EXPECT_TRUE(IsTemporaryFileOf("BNV-212.~saldivo-9a8b7c6d5e4f", "BNV-212"));
    // A clerk's own copies, and those of the six letters of an earlier version.
    for (const char* name : {"BNWZW.TMP.Sicher", "BNWZW.TMP.fRbROM", "BNWZW.TMP.~saldivo-0f1e2d3c4b5",
                             "BNWZW.TMP.~saldivo-0f1e2d3c4b5a6", "BNWZW.TMP.~saldivo-0F1E2D3C4B5A",
                             "BNWZW.TMP.~saldivo-0f1e2d3c4b5g", "BNWZW.TMP.saldivo-0f1e2d3c4b5a",
                             "BNWZW.TMP~saldivo-0f1e2d3c4b5a", "BNWZW.TM.~saldivo-0f1e2d3c4b5a", "BNWZW.TMP"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsTemporaryFileOf(name, "BNWZW.TMP"));
    }
}

TEST(TextFile, WritesGoThroughTemporariesNoPersonWouldName)
{
    // What stands in the folder while each file is being replaced.
    TempDir dir;
    dir.Write("A", "alt A");
    std::vector<std::string> seen;
    SetFileSetInterruption([&](std::size_t) {
        seen.push_back(dir.Listing());
        return false;
    });
    const TextLines lines = {"neu"};
    const FileSetFault fault = WriteTextFileSet({{dir.File("A"), &lines}, {dir.File("B"), &lines}});
    SetFileSetInterruption({});
    EXPECT_EQ(fault.Fault, WriteFault::None);
    const QRegularExpression waiting(
        "^A A\\.~saldivo-[0-9a-f]{12} B\\.~saldivo-[0-9a-f]{12} ~saldivo-satz$");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(waiting.match(QString::fromStdString(seen[0])).hasMatch()) << seen[0];
    EXPECT_EQ(dir.Listing(), "A B") << "neither a temporary nor the record is left";
    EXPECT_EQ(dir.Read("A"), "neu\r\n");
}

namespace {

// The record of a set as a write leaves it before its renames, written out
// by hand: a title line, size and temporary per file, an end line.
std::string SetRecord(const std::vector<std::string>& files, bool whole = true)
{
    std::string record = "Saldivo ersetzt diese Dateien als Satz:\r\n";
    for (const std::string& file : files)
        record += file + "\r\n";
    return record + (whole ? "Ende\r\n" : "");
}

} // namespace

TEST(TextFile, TheNextStartFinishesOrUndoesASetCutShort)
{
    const std::string tempA = "A.~saldivo-0123456789ab";
    const std::string tempB = "B.~saldivo-ba9876543210";
    // "neu A\r\n" and "neu B\r\n": 7 bytes each.
    const std::string record = SetRecord({"7 " + tempA, "7 " + tempB});
    struct Case {
        const char* what;
        FolderContents before; // besides A ("alt A") and B ("alt B")
        std::string a, b;      // afterwards
        std::string listing;   // of the folder afterwards
        SetRecordInTheWay inTheWay = SetRecordInTheWay::None;
    };
    const Case cases[] = {
        {"ended while the temporaries were written: no record", {{tempA, "neu A\r\n"}}, "alt A", "alt B", "A B"},
        {"ended while the record was written", {{tempA, "neu A\r\n"}, {tempB, "neu B\r\n"},
          {"~saldivo-satz", SetRecord({"7 " + tempA, "7 " + tempB}, false)}}, "alt A", "alt B", "A B"},
        {"ended while the record's title was written", {{tempA, "neu A\r\n"}, {"~saldivo-satz", "Saldivo ersetzt d"}},
         "alt A", "alt B", "A B"},
        {"a power cut left the record empty", {{tempA, "neu A\r\n"}, {"~saldivo-satz", ""}}, "alt A", "alt B", "A B"},
        {"a power cut left zeros in the record", {{tempA, "neu A\r\n"}, {"~saldivo-satz", std::string(64, '\0')}},
         "alt A", "alt B", "A B"},
        {"ended before the first rename", {{tempA, "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}},
         "neu A\r\n", "neu B\r\n", "A B"},
        {"ended after the first rename", {{"A", "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}},
         "neu A\r\n", "neu B\r\n", "A B"},
        {"ended after the last rename", {{"A", "neu A\r\n"}, {"B", "neu B\r\n"}, {"~saldivo-satz", record}},
         "neu A\r\n", "neu B\r\n", "A B"},
        {"a temporary lost before any rename keeps the old set", {{tempA, "neu A\r\n"}, {"~saldivo-satz", record}},
         "alt A", "alt B", "A B"},
        {"a temporary cut short before any rename keeps the old set",
         {{tempA, "neu A\r\n"}, {tempB, "neu"}, {"~saldivo-satz", record}}, "alt A", "alt B", "A B"},
        // Not a record of the program's: a clerk's file of its name stays,
        // and the leftover temporary goes.
        {"a file of the record's name that is none", {{tempA, "neu A\r\n"}, {"~saldivo-satz", "Notiz\r\n"}},
         "alt A", "alt B", "A B ~saldivo-satz", SetRecordInTheWay::OtherEntry},
        // Records of the program's form that are no record of this set stay
        // as they are, with what they name.
        {"a record naming a file outside the folder",
         {{tempA, "neu A\r\n"}, {"~saldivo-satz", SetRecord({"7 ../" + tempA})}}, "alt A", "alt B", "A B ~saldivo-satz"},
        {"a record whose size is no number",
         {{tempA, "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", SetRecord({"7 " + tempA, "sieben " + tempB})}},
         "alt A", "alt B", "A B ~saldivo-satz"},
        {"a record of another file",
         {{"C", "alt C"}, {"C.~saldivo-0123456789ab", "neu C\r\n"}, {"~saldivo-satz", SetRecord({"7 C.~saldivo-0123456789ab"})}},
         "alt A", "alt B", "A B C C.~saldivo-0123456789ab ~saldivo-satz"},
        {"a record of the set's files in another order",
         {{tempA, "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", SetRecord({"7 " + tempB, "7 " + tempA})}},
         "alt A", "alt B", "A A.~saldivo-0123456789ab B B.~saldivo-ba9876543210 ~saldivo-satz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("A", "alt A");
        dir.Write("B", "alt B");
        for (const auto& [name, bytes] : c.before)
            dir.Write(name, bytes);
        const UnfinishedFileSet unfinished = FinishInterruptedFileSet(dir.Path(), {"A", "B"});
        EXPECT_EQ(unfinished.Fault, WriteFault::None);
        EXPECT_EQ(unfinished.RecordInTheWay, c.inTheWay);
        RemoveLeftoverTemporaries(dir.Path(), [](std::string_view name) { return name == "A" || name == "B"; });
        EXPECT_EQ(dir.Listing(), c.listing);
        EXPECT_EQ(dir.Read("A"), c.a);
        EXPECT_EQ(dir.Read("B"), c.b);
        for (const auto& [name, bytes] : c.before) {
            if (dir.Exists(name) && name != "A" && name != "B") {
                EXPECT_EQ(dir.Read(name), bytes) << name;
            }
        }
    }
}

TEST(TextFile, ASetWhoseFileCannotBeReplacedAtStartWaitsWithItsRecordForTheNextStart)
{
    const std::string tempA = "A.~saldivo-0123456789ab";
    const std::string tempB = "B.~saldivo-ba9876543210";
    const std::string record = SetRecord({"7 " + tempA, "7 " + tempB});
    // A temporary no record names: a leftover of some other write.
    const std::string leftover = "A.~saldivo-00000000beef";
    struct Case {
        const char* what;
        FolderContents before;  // besides B, a folder in the way of the file
        FolderContents waiting; // after that start, besides B
    };
    const Case cases[] = {
        {"before any rename: nothing is replaced",
         {{"A", "alt A"}, {tempA, "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}},
         {{"A", "alt A"}, {tempA, "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}}},
        {"after the first rename",
         {{"A", "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}},
         {{"A", "neu A\r\n"}, {tempB, "neu B\r\n"}, {"~saldivo-satz", record}}},
    };
    const auto isOwnFile = [](std::string_view name) { return name == "A" || name == "B"; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File("B"))));
        for (const auto& [name, bytes] : c.before)
            dir.Write(name, bytes);
        dir.Write(leftover, "neu");

        const UnfinishedFileSet unfinished = FinishInterruptedFileSet(dir.Path(), {"A", "B"});
        RemoveLeftoverTemporaries(dir.Path(), isOwnFile);
        EXPECT_EQ(unfinished.Fault, WriteFault::FolderInTheWay);
        EXPECT_EQ(unfinished.FileName, "B");
        FolderContents waiting = c.waiting;
        waiting["B"] = "<folder>";
        EXPECT_EQ(ContentsOf(dir.Path()), waiting);

        // The folder is moved away: the next start finishes the set.
        ASSERT_TRUE(QDir().rmdir(QString::fromStdString(dir.File("B"))));
        EXPECT_EQ(FinishInterruptedFileSet(dir.Path(), {"A", "B"}).Fault, WriteFault::None);
        RemoveLeftoverTemporaries(dir.Path(), isOwnFile);
        EXPECT_EQ(ContentsOf(dir.Path()), (FolderContents{{"A", "neu A\r\n"}, {"B", "neu B\r\n"}}));
    }
}

TEST(TextFile, ReadingRefusesFoldersAndMissingFiles)
{
    TempDir dir;
    QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("STAMMD"));
    EXPECT_TRUE(PathExists(dir.File("STAMMD")));
    EXPECT_FALSE(FileExists(dir.File("STAMMD"))) << "a folder is no file";
    EXPECT_FALSE(FileExists(dir.File("fehlt")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(ReadTextFile(dir.File("STAMMD")).has_value());
    EXPECT_FALSE(PathExists(dir.File("fehlt")));
    EXPECT_FALSE(PathExists(""));
    dir.Write("da", "x\r\ny");
    EXPECT_EQ(ReadTextFile(dir.File("da")), (TextLines{"x", "y"}));
}

TEST(TextFile, MessagesNameTheFile)
{
    EXPECT_EQ(FileReadErrorMessage("/daten/BNWZW.TMP"), "Die Datei /daten/BNWZW.TMP kann nicht gelesen werden.");
    const struct {
        WriteFault Reason;
        const char* Message;
    } writeCases[] = {
        {WriteFault::DiskFull, "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. Der Datenträger ist voll. "
                               "Schaffen Sie dort Platz und versuchen Sie es erneut."},
        {WriteFault::NoPermission,
         "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. Ihnen fehlt das Recht, in diesen Ordner zu "
         "schreiben. Lassen Sie sich das Schreibrecht für den Ordner geben und versuchen Sie es erneut."},
        {WriteFault::ReadOnlyFile,
         "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. Die Datei ist schreibgeschützt: Ihnen fehlt das "
         "Recht, sie zu ändern. Heben Sie den Schreibschutz der Datei auf oder lassen Sie sich das Schreibrecht für "
         "die Datei geben und versuchen Sie es erneut."},
        {WriteFault::FolderInTheWay,
         "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. An ihrer Stelle steht ein Ordner mit demselben "
         "Namen. Benennen Sie den Ordner um oder verschieben Sie ihn und versuchen Sie es erneut."},
        {WriteFault::ReadOnlyFileSystem,
         "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. Der Datenträger ist schreibgeschützt. Heben Sie "
         "den Schreibschutz auf und versuchen Sie es erneut."},
        {WriteFault::Other,
         "Die Datei /daten/BNW-1211 kann nicht geschrieben werden. Prüfen Sie, ob der Ordner vorhanden und "
         "erreichbar ist (etwa das Netzlaufwerk verbunden), und versuchen Sie es erneut."},
    };
    for (const auto& c : writeCases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(FileWriteErrorMessage("/daten/BNW-1211", c.Reason), U(c.Message));
    }
    // The path is the system's (UTF-8 here); the message shows it as it is.
    EXPECT_EQ(FileWriteErrorMessage("/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA/BNW-1211", WriteFault::None),
              U("Die Datei /daten/Łódź/BNW-1211 kann nicht geschrieben werden."));
}
