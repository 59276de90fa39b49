// cp1252 text: the conversion table, shown text with letters cp1252 lacks,
// the signs for acting characters, and values cut for messages.
#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "support/Recorders.h"

#include <gtest/gtest.h>
#include <string>

TEST(AnsiText, ConvertsWithTheRealCp1252Table)
{
    // 0x80 is the euro sign in cp1252 (Latin-1 would give a control character).
    EXPECT_EQ(AnsiToQString("\x80\x84\x96\x9F\xE4\xF6\xFC\xDF\xC4"), U("€„–ŸäöüßÄ"));
    EXPECT_EQ(QStringToAnsi(U("Bäckerei Müller & Söhne, Straße, 5 €")),
              "B\xE4" "ckerei M\xFC" "ller & S\xF6" "hne, Stra\xDF" "e, 5 \x80");
    EXPECT_EQ(Ansi("Vorträge"), "Vortr\xE4ge");
    EXPECT_EQ(QStringToAnsi(U("Ω")), "?") << "a character cp1252 cannot hold";
}

TEST(AnsiText, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(QStringToAnsi(AnsiToQString(all)), all);
}

TEST(AnsiText, ANameShowsEveryLetterAndCp1252KeepsItsBytes)
{
    // The letter cp1252 lacks goes as 0x81 and its UTF-8; what cp1252 holds
    // stays one byte, so messages around the name stay cp1252.
    struct Case {
        const char* what;
        QString name;
        std::string shown;
        QString read;
    };
    const QChar lone(0xDCFC); // a byte of a Linux name that is no UTF-8
    const Case cases[] = {
        {"cp1252 letters", U("C:\\Lohn\\Bäckerei 5 €"), "C:\\Lohn\\B\xE4" "ckerei 5 \x80", U("C:\\Lohn\\Bäckerei 5 €")},
        {"letters beyond cp1252", U("Łódź Bäckerei"), "\x81\xC5\x81\xF3" "d\x81\xC5\xBA B\xE4" "ckerei",
         U("Łódź Bäckerei")},
        {"outside the BMP", U("a😀b"), "a\x81\xF0\x9F\x98\x80" "b", U("a😀b")},
        // A character that would act shows as a sign, whatever the name holds.
        {"the mark's own character", QString(QChar(0x81)), "\x81\xEF\xBF\xBD", U("\uFFFD")},
        {"a line feed and a tab", U("a\nb\tc"), "a\x81\xEF\xBF\xBD" "b\x81\xEF\xBF\xBD" "c", U("a\uFFFDb\uFFFDc")},
        {"a right-to-left override", U("Kasse\u202Efdp.exe"), "Kasse\x81\xEF\xBF\xBD" "fdp.exe",
         U("Kasse\uFFFDfdp.exe")},
        {"no letter", U("M") + lone + U("ller"), "M?ller", U("M?ller")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QStringToShownText(c.name), c.shown);
        EXPECT_EQ(ShownTextToQString(c.shown), c.read);
    }
}

TEST(AnsiText, A0x81ThatCarriesNoLetterAndEveryActingCharacterShowAsASign)
{
    // U+FFFD stands for each character that would act rather than show;
    // only a message's own line feed stays.
    const QString sign = U("\uFFFD");
    struct Case {
        std::string text;
        QString shown;
    };
    const Case cases[] = {
        {"\x81", sign},
        {"a\x81" "b", U("a") + sign + U("b")},
        {"\x81\xE4", sign + U("ä")},                // no UTF-8 after it
        {"\x81\xC5", sign + U("Å")},                // UTF-8 cut short
        {"\x81\xC0\xAF", sign + U("À¯")},          // overlong
        {"\x8D\x8F\x90\x9D", sign + sign + sign + sign}, // the other bytes cp1252 leaves undefined
        {"a\tb\rc\x1B" "d\x7F", U("a") + sign + U("b") + sign + U("c") + sign + U("d") + sign},
        {"Zeile 1\n\nZeile 3", U("Zeile 1\n\nZeile 3")},
        // Marked letters that would act: a right-to-left override, a line
        // and a paragraph separator, an isolate, a mark, the C1 next line.
        {"a\x81\xE2\x80\xAE" "b", U("a") + sign + U("b")},
        {"a\x81\xE2\x80\xA8" "b\x81\xE2\x80\xA9", U("a") + sign + U("b") + sign},
        {"\x81\xE2\x81\xA6\x81\xE2\x80\x8F\x81\xD8\x9C\x81\xC2\x85", sign + sign + sign + sign},
        {"\x81\xC5\x81", U("Ł")}, // a letter stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownTextToQString(c.text), c.shown);
    }
}

TEST(AnsiText, TextOfTheFilesShowsEveryByteAndActingOnesAsASign)
{
    const QString sign = U("\uFFFD");
    struct Case {
        std::string ansi;   // cp1252, as a file holds it
        QString shown;      // as a label, a memo or the page shows it
        std::string quoted; // as a message quotes it (shown text)
    };
    const Case cases[] = {
        {"M\xFC" "ller \x80", U("Müller €"), "M\xFC" "ller \x80"},
        {"\x81", sign, "\x81\xEF\xBF\xBD"},
        // The bytes of a marked letter: a 0x81 of a file is no mark.
        {"\x81\xC5\x81", sign + U("Å") + sign, "\x81\xEF\xBF\xBD\xC5\x81\xEF\xBF\xBD"},
        {"\x81\xE2\x80\xAE", sign + U("â€®"), "\x81\xEF\xBF\xBD\xE2\x80\xAE"},
        {"a\tb\x01\x7F\x9D", U("a") + sign + U("b") + sign + sign + sign,
         "a\x81\xEF\xBF\xBD" "b\x81\xEF\xBF\xBD\x81\xEF\xBF\xBD\x81\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ansi);
        EXPECT_EQ(AnsiToShownQString(c.ansi), c.shown);
        EXPECT_EQ(MessageValue(c.ansi), c.quoted);
        EXPECT_EQ(ShownTextToQString(MessageValue(c.ansi)), c.shown);
    }
}

TEST(AnsiText, PartCountsFromOneAndNeverFails)
{
    const std::string line = "07 / 87654321 / BKK";
    EXPECT_EQ(Part(line, 1, 2), "07");
    EXPECT_EQ(Part(line, 6, 8), "87654321");
    EXPECT_EQ(Part(line, 17, 30), "BKK");
    EXPECT_EQ(Part(line, 30, 5), "");
    EXPECT_EQ(Part("", 1, 2), "");
}

TEST(AnsiText, MessageValuesAreCutOnlyPast500Characters)
{
    const std::string five00(500, 'v');
    EXPECT_EQ(MessageValue(""), "");
    EXPECT_EQ(MessageValue(five00), five00);
    EXPECT_EQ(MessageValue(five00 + "w"), five00 + "...");
    const std::string path = "/" + std::string(1'000'000, 'p');
    const std::string message = FileReadErrorMessage(path);
    EXPECT_EQ(message.size(), 10u + 500u + 3u + 27u);
    EXPECT_EQ(message, "Die Datei /" + std::string(499, 'p') + "... kann nicht gelesen werden.");

    // A letter of a name beyond cp1252 is one character, never cut in two.
    const std::string l = "\x81\xC5\x81"; // "Ł"
    std::string fiveHundredL;
    for (int i = 0; i < 500; ++i)
        fiveHundredL += l;
    EXPECT_EQ(MessageName(fiveHundredL), fiveHundredL);
    EXPECT_EQ(MessageName(fiveHundredL + "w"), fiveHundredL + "...");
    EXPECT_EQ(MessageName(std::string(499, 'v') + l + l), std::string(499, 'v') + l + "...");
    // cp1252 text counts bytes: each is one character, a 0x81 too.
    EXPECT_EQ(MessageValue(std::string(499, 'v') + "\x81" "w"), std::string(499, 'v') + "\x81\xEF\xBF\xBD...");
    EXPECT_EQ(ShownTextToQString(FileReadErrorMessage("/daten/" + std::string(491, 'p') + "\xC5\x81\xC5\x81\xC5\x81")),
              U("Die Datei /daten/") + QString(491, u'p') + U("ŁŁ... kann nicht gelesen werden."));
}
