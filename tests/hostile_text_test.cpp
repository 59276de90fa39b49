// Texts from the files that look like markup or are huge: the real labels and
// message boxes show them as they stand, and a box never has to lay out a
// megabyte; bytes of the files that would act (controls, a 0x81 before the
// UTF-8 of a right-to-left override) show as signs and are never obeyed.
// Markup such as <img src="/dev/zero"> would make Qt read that file without
// end if it were taken as rich text; a link would be clickable.
#include "support/EntrySteps.h"

#include "platform/core/AnsiText.h"
#include "platform/core/TextFile.h"
#include "platform/ui/MessageBox.h"
#include "print/PrintJob.h"
#include "support/RecordingCanvas.h"
#include "support/TextPieces.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const std::string kImage = "<img src=\"/dev/zero\">";
const std::string kLink = "<a href=\"file:///etc/passwd\">AOK</a>";

// The real message boxes the program shows, looked at and closed with OK.
class RealBoxes {
public:
    RealBoxes()
    {
        SetMessageBoxHandler({});
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts.push_back(box->text());
            Formats.push_back(box->textFormat());
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start(10);
    }
    std::vector<QString> Texts;
    std::vector<Qt::TextFormat> Formats;

private:
    QTimer timer_;
};

std::unique_ptr<TForm1> Start(const std::string& masterFile)
{
    auto form = std::make_unique<TForm1>(
        QStringList{QString::fromStdString(masterFile), QString::fromStdString(LaunchToken())});
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace

TEST(HostileText, CompanyNameShowsAsItStands)
{
    TempDir dir;
    MasterDataBuilder company = SmallCompany();
    company.CompanyName = kImage + kLink;
    company.WriteTo(dir.File("STAMMD"));
    RealBoxes boxes;
    auto form = Start(dir.File("STAMMD"));
    ASSERT_FALSE(form->StartupRefused());
    EXPECT_EQ(ControlsOf(*form).Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(ControlsOf(*form).Label2->text(), QString::fromStdString(kImage + kLink));
    EXPECT_TRUE(boxes.Texts.empty());
}

TEST(HostileText, ShortNameAndPathAreQuotedAsTheyStandInRealBoxes)
{
    {
        TempDir dir;
        MasterDataBuilder company = SmallCompany();
        company.Fund(7, "09", kLink, "Innungskrankenkasse", "");
        company.WriteTo(dir.File("STAMMD"));
        RealBoxes boxes;
        auto form = Start(dir.File("STAMMD"));
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_EQ(boxes.Texts[0], U("Die Betriebsnr. der Krankenkasse <a href=\"file:///etc/passwd\">AOK</a> in "
                                    "Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese "
                                    "erst korrekt ein."));
    }
    {
        RealBoxes boxes;
        auto form = Start("/tmp/" + kImage + "/STAMMD");
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_EQ(boxes.Texts[0], U("Unzulässiger Aufruf! Die Datei mit den Stammdaten /tmp/<img src=\"/dev/zero\">/"
                                    "STAMMD ist nicht vorhanden."));
    }
}

TEST(HostileText, StoredAmountsAreQuotedAsTheyStandAndCutWhenHuge)
{
    struct Case {
        std::string Amount;
        QString Quoted; // as the refusal of the transfer quotes it
    };
    const Case cases[] = {
        {kImage, QString::fromStdString(kImage)},
        // As long as a store line may be: 12 + 994 + 18 characters.
        {std::string(994, '9'), QString(500, QLatin1Char('9')) + QStringLiteral("...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Amount.substr(0, 30));
        TempDir dir;
        SmallCompany().WriteTo(dir.File("STAMMD"));
        dir.Write("BNWZW.TMP", "07;87654321;" + c.Amount + ";;;;;;;;;;;;;;;;;;\r\n");
        RealBoxes boxes;
        auto form = Start(dir.File("STAMMD"));
        ASSERT_FALSE(form->StartupRefused());
        QTest::mouseClick(ControlsOf(*form).Button2, Qt::LeftButton);
        ASSERT_EQ(boxes.Texts.size(), 1u);
        EXPECT_EQ(boxes.Formats[0], Qt::PlainText);
        EXPECT_TRUE(boxes.Texts[0].contains(c.Quoted)) << boxes.Texts[0].left(200).toStdString();
        EXPECT_LT(boxes.Texts[0].size(), 1000) << "the box lays out no megabyte";
        EXPECT_FALSE(dir.Exists("BNW-212")) << "refused before any export file";
    }
}

namespace {

// Bytes of the files that would act rather than show, each with what the
// window, the messages and the page show for it: the character U+FFFD in
// place of each byte that would act, every other byte as its cp1252 letter.
// A 0x81 of a file is no mark that makes letters of the bytes after it.
struct ActingBytes {
    const char* What;
    std::string Bytes; // as the files hold them
    QString Shown;     // as the clerk sees them
};

const ActingBytes kActingBytes[] = {
    {"a mark and the UTF-8 of a right-to-left override", "\x81\xE2\x80\xAE", U("\uFFFD\u00E2\u20AC\u00AE")},
    {"a mark and the UTF-8 of a line separator", "\x81\xE2\x80\xA8", U("\uFFFD\u00E2\u20AC\u00A8")},
    {"a mark and the UTF-8 of a left-to-right isolate", "\x81\xE2\x81\xA6", U("\uFFFD\u00E2\uFFFD\u00A6")},
    {"a mark and the UTF-8 of the C1 next line", "\x81\xC2\x85", U("\uFFFD\u00C2\u2026")},
    {"a bare 0x81", "\x81", U("\uFFFD")},
    {"the other bytes cp1252 leaves undefined", "\x8D\x8F\x90\x9D", U("\uFFFD\uFFFD\uFFFD\uFFFD")},
    {"a tab", "\t", U("\uFFFD")},
    {"escape, a form feed and delete", "\x1B\x0C\x7F", U("\uFFFD\uFFFD\uFFFD")},
};

} // namespace

// The company name, a fund's short name and name, a store line and a store
// line the list does not take carry the bytes; the clerk sees them as signs
// in the labels, the memos and the message, the store file keeps them byte
// for byte, and the page gets them as the bytes they are.
TEST(HostileText, BytesThatWouldActShowAsSignsAndStayInTheFiles)
{
    for (const ActingBytes& c : kActingBytes) {
        SCOPED_TRACE(c.What);
        MasterDataBuilder company = SmallCompany();
        company.CompanyName = "Firma " + c.Bytes + " GmbH";
        company.Funds.clear();
        company.Fund(0, "7", "BK" + c.Bytes, "Kasse" + c.Bytes, "87654321");
        const std::string kept = "07;87654321;120.30;;;;80;;;;;;;;;;;200.30;" + c.Bytes + ";;";
        const std::string dropped = "9" + c.Bytes + ";";
        const std::string file = kept + "\r\n" + dropped + "\r\n";
        FormDriver run(company, file);
        const FormControls& controls = ControlsOf(*run.Form);
        ASSERT_FALSE(run.Form->StartupRefused());

        EXPECT_EQ(controls.Label2->text(), U("Firma ") + c.Shown + U(" GmbH"));
        EXPECT_EQ(controls.Memo2->toPlainText(), U("07 / 87654321 / BK") + c.Shown + U(" Kasse") + c.Shown);
        EXPECT_EQ(controls.Memo3->toPlainText(),
                  U("07;87654321;120.30;;;;80;;;;;;;;;;;200.30;") + c.Shown + U(";;"));
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        const QString notice = run.Messages.Messages()[0].Text;
        EXPECT_TRUE(notice.contains(U("\nZeile 2, lfd. Nummer \"9") + c.Shown.left(1) + U("\": \"9") + c.Shown +
                                    U(";\"\n\n")))
            << notice.toStdString();

        run.Click(controls.EndeButton);
        EXPECT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kept + "\r\n") << "the line the list holds, as it was read";
        EXPECT_NE(run.Dir.Read("BNWZW.ALT").find(file), std::string::npos) << "the file as it was read";

        // The transfer takes the names into the record as they stand, and
        // the page gets their bytes (the canvas shows each as it shows
        // them: PrinterCanvas tests).
        PrintDialogRecorder cancel(PrintDialogRecorder::Answer::Cancel);
        run.Click(controls.Button2);
        ASSERT_EQ(run.Messages.Messages().size(), 1u) << run.Messages.Messages().back().Text.toStdString();
        const std::optional<TextLines> records = ReadTextFile(run.Dir.File("BNW-212"));
        ASSERT_TRUE(records.has_value());
        RecordingCanvas canvas(600, 60);
        ASSERT_TRUE(PrintDocuments(canvas, *records, run.Form->PageValuesAt(QDate(2024, 3, 5))));
        std::vector<QString> texts;
        for (const PrintedText& t : canvas.Texts) {
            if (t.X == 480 && (t.Y == 300 || (t.Page == 2 && t.Y == 600)))
                texts.push_back(t.Text); // the page headers' names, the protocol's fund
        }
        const std::string name = "Firma " + c.Bytes + " GmbH" + Blanks(19 - c.Bytes.size()); // 30 characters
        // The page decodes the records' bytes by the cp1252 table.
        EXPECT_EQ(texts, (std::vector<QString>{AnsiToQString(name), AnsiToQString(name),
                                               AnsiToQString("KK 07 Betriebsnummer 87654321 BK" + c.Bytes + " Kasse" +
                                                             c.Bytes)}));
    }
}

// A refusal quotes a short name with the same signs.
TEST(HostileText, ARefusalQuotesBytesThatWouldActAsSigns)
{
    for (const ActingBytes& c : kActingBytes) {
        SCOPED_TRACE(c.What);
        MasterDataBuilder company = SmallCompany();
        company.Fund(7, "09", "IKK" + c.Bytes, "Innungskrankenkasse", "");
        FormDriver run(company);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text,
                  U("Die Betriebsnr. der Krankenkasse IKK") + c.Shown +
                      U(" in Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese erst "
                        "korrekt ein."));
    }
}

// A folder's name is no file text, but it must not turn a message around or
// break it either.
TEST(HostileText, APathShowsALineFeedAndAnOverrideAsSigns)
{
    RealBoxes boxes;
    auto form = Start("/tmp/a\nb\xE2\x80\xAE" "c/STAMMD");
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0],
              U("Unzulässiger Aufruf! Die Datei mit den Stammdaten /tmp/a\uFFFDb\uFFFDc/STAMMD ist nicht vorhanden."));
}
