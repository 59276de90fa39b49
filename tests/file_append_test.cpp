// Adding one file to the end of another, as a save adds BNWZW.TMP to
// BNWZW.ALT: only the addition is written, what was there is never touched,
// and an addition cut short is cut back to the last whole one, by the next
// start or before the next addition.
#include "platform/core/FileCopy.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

const TextLines kHeading = {"=== BNWZW.TMP, gelesen beim Start am 17.12.2026 um 09:05:30 Uhr ==="};
const std::string kHeadingLine = "=== BNWZW.TMP, gelesen beim Start am 17.12.2026 um 09:05:30 Uhr ===\r\n";
const std::string kEarlier = "=== BNWZW.TMP, gelesen beim Start am 03.12.2026 um 08:15:00 Uhr ===\r\n98;2;";

// A store file of two blocks of 128 KiB and a bit: 27,000 lines "99;nnnnn;\r\n"
// of 11 bytes each, 297,000 bytes.
std::string ThreeBlockStoreFile()
{
    std::string bytes;
    for (int n = 10000; n < 37000; ++n)
        bytes += "99;" + std::to_string(n) + ";\r\n";
    return bytes;
}

// Ends every addition after the given number of questions of the seam.
class InterruptedAt {
public:
    explicit InterruptedAt(int question)
    {
        SetAdditionInterruption([question, asked = 0](long long) mutable { return ++asked == question; });
    }
    ~InterruptedAt() { SetAdditionInterruption({}); }
    InterruptedAt(const InterruptedAt&) = delete;
    InterruptedAt& operator=(const InterruptedAt&) = delete;
};

} // namespace

TEST(FileAppend, OnlyTheAdditionIsWrittenAfterWhatWasThere)
{
    struct Case {
        const char* name;
        std::optional<std::string> kept; // nothing: no such file
        std::string after;
    };
    const Case cases[] = {
        {"no file yet", std::nullopt, kHeadingLine + "07;1;\r\n"},
        {"an empty file", "", kHeadingLine + "07;1;\r\n"},
        {"a last line with its line end", "98;2;\r\n", "98;2;\r\n\r\n" + kHeadingLine + "07;1;\r\n"},
        {"a last line ended by LF alone", "98;2;\n", "98;2;\n\r\n" + kHeadingLine + "07;1;\r\n"},
        {"a last line without its line end", "98;2;", "98;2;\r\n\r\n" + kHeadingLine + "07;1;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("BNWZW.TMP", "07;1;\r\n");
        if (c.kept)
            dir.Write("BNWZW.ALT", *c.kept);
        const FileCopy added = AppendFileSafely(dir.File("BNWZW.TMP"), dir.File("BNWZW.ALT"), kHeading);
        EXPECT_EQ(added.Result, CopyResult::Copied);
        EXPECT_EQ(dir.Read("BNWZW.ALT"), c.after);
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.TMP") << "no record of the addition is left";
    }
}

TEST(FileAppend, AnAdditionCutShortIsCutBackToTheLastWholeOne)
{
    const std::string store = ThreeBlockStoreFile();
    // The addition: a line end for the last line, the empty line, the heading (2 + 2 + 69 bytes), the file.
    const std::string addition = "\r\n\r\n" + kHeadingLine + store;
    ASSERT_EQ(addition.size(), 73u + 297000u);
    struct Case {
        const char* name;
        int question;             // the seam's question at which the program ends
        std::size_t added;        // bytes of the addition in the file then
        bool byNextStart;         // cut back by the start's repair, else by the next addition itself
    };
    const Case cases[] = {
        {"the record on the disk, nothing added", 1, 0, true},
        {"the line ends and the heading added", 2, 73, false},
        {"the first block added", 3, 73 + 131072, true},
        {"the second block added", 4, 73 + 262144, false},
        {"all added, not yet on the disk", 5, 73 + 297000, true},
        {"all on the disk, the record not yet removed", 6, 73 + 297000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("BNWZW.TMP", store);
        dir.Write("BNWZW.ALT", kEarlier);
        {
            InterruptedAt end(c.question);
            static_cast<void>(AppendFileSafely(dir.File("BNWZW.TMP"), dir.File("BNWZW.ALT"), kHeading));
        }
        ASSERT_EQ(dir.Read("BNWZW.ALT"), kEarlier + addition.substr(0, c.added)) << "the tail the end left";
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.ALT.~saldivo-zusatz BNWZW.TMP");

        if (c.byNextStart) {
            EXPECT_EQ(UndoInterruptedAddition(dir.File("BNWZW.ALT")), WriteFault::None);
            EXPECT_EQ(dir.Read("BNWZW.ALT"), kEarlier);
            EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.TMP");
        }
        const FileCopy added = AppendFileSafely(dir.File("BNWZW.TMP"), dir.File("BNWZW.ALT"), kHeading);
        EXPECT_EQ(added.Result, CopyResult::Copied);
        EXPECT_EQ(dir.Read("BNWZW.ALT"), kEarlier + addition) << "added once, whole";
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT BNWZW.TMP");
    }
}

TEST(FileAppend, ARecordCutsBackOnlyWhatItsAdditionWrote)
{
    // "98;2;\r\n" (7 bytes) was there; the addition begins "\r\n" and the heading.
    const std::string record = "Saldivo haengt an die Datei dieses Namens etwas an:\r\n"
                               "Laenge vorher: 7\r\n"
                               "Anfang: 0d0a3d3d3d\r\n"
                               "Ende\r\n";
    struct Case {
        const char* name;
        std::string record;
        std::string kept; // BNWZW.ALT as the end of the program left it
        std::string after;
    };
    const Case cases[] = {
        {"a torn addition", record, "98;2;\r\n\r\n===", "98;2;\r\n"},
        {"the addition's first bytes lost to a power cut", record, "98;2;\r\n\0\0\0"s, "98;2;\r\n"},
        {"a record cut short before its end line: nothing was added yet", record.substr(0, 60), "98;2;\r\n\r\n===",
         "98;2;\r\n\r\n==="},
        {"changed by someone else since", record, "98;2;\r\n99;1;\r\n", "98;2;\r\n99;1;\r\n"},
        {"shorter than before", record, "98;", "98;"},
        {"as it was", record, "98;2;\r\n", "98;2;\r\n"},
        {"not the program's record", "Ende\r\n", "98;2;\r\n\r\n===", "98;2;\r\n\r\n==="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("BNWZW.ALT", c.kept);
        dir.Write("BNWZW.ALT.~saldivo-zusatz", c.record);
        EXPECT_EQ(UndoInterruptedAddition(dir.File("BNWZW.ALT")), WriteFault::None);
        EXPECT_EQ(dir.Read("BNWZW.ALT"), c.after);
        EXPECT_EQ(dir.Listing(), "BNWZW.ALT") << "the record is gone";
    }
    TempDir dir;
    dir.Write("BNWZW.ALT", "98;2;\r\n");
    EXPECT_EQ(UndoInterruptedAddition(dir.File("BNWZW.ALT")), WriteFault::None) << "no record: nothing to do";
    EXPECT_EQ(dir.Read("BNWZW.ALT"), "98;2;\r\n");

    // The file deleted since: its record goes before the file is made anew,
    // which it would otherwise cut at the next start.
    TempDir gone;
    gone.Write("BNWZW.TMP", "07;1;\r\n");
    gone.Write("BNWZW.ALT.~saldivo-zusatz", record);
    EXPECT_EQ(AppendFileSafely(gone.File("BNWZW.TMP"), gone.File("BNWZW.ALT"), kHeading).Result, CopyResult::Copied);
    EXPECT_EQ(gone.Read("BNWZW.ALT"), kHeadingLine + "07;1;\r\n");
    EXPECT_EQ(gone.Listing(), "BNWZW.ALT BNWZW.TMP");
}
