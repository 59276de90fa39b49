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

TEST(AnsiText, ANameShowsEveryLetter)
{
    // A name is shown with every letter it has, cp1252 or not.
    struct Case {
        const char* what;
        QString name;
        QString read;
    };
    const QChar lone(0xDCFC); // a byte of a Linux name that is no UTF-8
    const Case cases[] = {
        {"cp1252 letters", U("C:\\Lohn\\Bäckerei 5 €"), U("C:\\Lohn\\Bäckerei 5 €")},
        {"letters beyond cp1252", U("Łódź Bäckerei"), U("Łódź Bäckerei")},
        {"outside the BMP", U("a😀b"), U("a😀b")},
        // A character that would act shows as a sign, whatever the name holds.
        {"an undefined byte's character", QString(QChar(0x81)), U("\uFFFD")},
        {"a line feed and a tab", U("a\nb\tc"), U("a\uFFFDb\uFFFDc")},
        {"a right-to-left override", U("Kasse\u202Efdp.exe"), U("Kasse\uFFFDfdp.exe")},
        {"no letter", U("M") + lone + U("ller"), U("M?ller")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownName(c.name), c.read);
    }
}

TEST(AnsiText, EveryActingCharacterShowsAsASign)
{
    // U+FFFD stands for each character that would act rather than show;
    // only a message's own line feed stays. A 0x81 of cp1252 is no mark
    // of anything: its character shows as the sign.
    const QString sign = U("\uFFFD");
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {QString(QChar(0x81)), sign},
        {AnsiToQString("a\x81" "b"), U("a") + sign + U("b")},
        {AnsiToQString("\x81\xE4"), sign + U("ä")},
        {AnsiToQString("\x81\xC5"), sign + U("Å")},
        {AnsiToQString("\x81\xC0\xAF"), sign + U("À¯")},
        {AnsiToQString("\x8D\x8F\x90\x9D"), sign + sign + sign + sign}, // the other bytes cp1252 leaves undefined
        {AnsiToQString("a\tb\rc\x1B" "d\x7F"), U("a") + sign + U("b") + sign + U("c") + sign + U("d") + sign},
        {U("Zeile 1\n\nZeile 3"), U("Zeile 1\n\nZeile 3")},
        // Letters that would act: a right-to-left override, a line and a
        // paragraph separator, an isolate, a mark, the C1 next line.
        {U("a\u202Eb"), U("a") + sign + U("b")},
        {U("a\u2028b\u2029"), U("a") + sign + U("b") + sign},
        {U("\u2066\u200F\u061C\u0085"), sign + sign + sign + sign},
        {U("Ł"), U("Ł")}, // a letter stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}

TEST(AnsiText, TextOfTheFilesShowsEveryByteAndActingOnesAsASign)
{
    const QString sign = U("\uFFFD");
    struct Case {
        std::string ansi; // cp1252, as a file holds it
        QString shown;    // as a label, a memo, the page or a message shows it
    };
    const Case cases[] = {
        {"M\xFC" "ller \x80", U("Müller €")},
        {"\x81", sign},
        // The bytes of what was once a marked letter: a 0x81 of a file is no mark.
        {"\x81\xC5\x81", sign + U("Å") + sign},
        {"\x81\xE2\x80\xAE", sign + U("â€®")},
        {"a\tb\x01\x7F\x9D", U("a") + sign + U("b") + sign + sign + sign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ansi);
        EXPECT_EQ(AnsiToShownQString(c.ansi), c.shown);
        EXPECT_EQ(MessageValue(c.ansi), c.shown);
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
    EXPECT_EQ(MessageValue(""), U(""));
    EXPECT_EQ(MessageValue(five00), QString::fromStdString(five00));
    EXPECT_EQ(MessageValue(five00 + "w"), QString::fromStdString(five00 + "..."));
    const std::string path = "/" + std::string(1'000'000, 'p');
    const QString message = FileReadErrorMessage(path);
    EXPECT_EQ(message.size(), 10 + 500 + 3 + 27);
    EXPECT_EQ(message, QString::fromStdString("Die Datei /" + std::string(499, 'p') + "... kann nicht gelesen werden."));

    // A letter of a name beyond cp1252 is one character, never cut in two,
    // and so is one outside the BMP.
    for (const QString& l : {U("Ł"), U("😀")}) {
        QString fiveHundredL;
        for (int i = 0; i < 500; ++i)
            fiveHundredL += l;
        EXPECT_EQ(MessageName(fiveHundredL), fiveHundredL);
        EXPECT_EQ(MessageName(fiveHundredL + "w"), fiveHundredL + "...");
        EXPECT_EQ(MessageName(QString(499, u'v') + l + l), QString(499, u'v') + l + "...");
    }
    // cp1252 text counts bytes: each is one character, a 0x81 too.
    EXPECT_EQ(MessageValue(std::string(499, 'v') + "\x81" "w"), QString(499, u'v') + U("\uFFFD..."));
    EXPECT_EQ(FileReadErrorMessage("/daten/" + std::string(491, 'p') + "\xC5\x81\xC5\x81\xC5\x81"),
              U("Die Datei /daten/") + QString(491, u'p') + U("ŁŁ... kann nicht gelesen werden."));
}
