// The print run of the Linux program, on Qt's own print dialog: the PDF it
// proposes in the data folder, the printed PDF read back with poppler's tools
// (which a Windows program under Wine cannot start: there the window test
// prints through the system's dialog and reads the pages from the Linux
// side), and pipes, links and files of the program's own as the PDF's target.
// Windows' own dialog takes only the system's printers: nothing is proposed
// there (windows_platform_test).
#include "print/PrintRun.h"

#include "platform/ui/PrintDialog.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/PrinterCanvas.h"
#include "support/DemoCompany.h"
#include "support/FileFaults.h"
#include "support/PdfCanvas.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

TEST(PrintRun, TheDialogProposesAPdfInTheDataFolderNamedAfterTheMonthOfTheAmounts)
{
    // Billing month 03/2012: the amounts belong to 02/2012.
    DemoCompany demo;
    demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
    PrintDialogRecorder confirm(PrintDialogRecorder::Answer::ConfirmProposal);
    demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));

    EXPECT_EQ(confirm.Proposed(), demo.Dir.File("Vortraege-02-2012.pdf"));
    EXPECT_EQ(demo.Dir.Listing(), "BNW-212 BNWZW.LCK STAMMD Vortraege-02-2012.pdf") << "confirmed as proposed";
    EXPECT_TRUE(Matches(Tool("pdfinfo", {QString::fromStdString(demo.Dir.File("Vortraege-02-2012.pdf"))}),
                        R"(Pages:\s+2\n)"));
    EXPECT_TRUE(demo.Run->Messages.Messages().empty());
}

// The demo company with two funds stored, printed through the real printer
// canvas into a PDF. Set SALDIVO_KEEP_PDF to a path to keep the PDF there.
TEST(PrintRun, PrintsCoverSheetAndOneProtocolPerRecordIntoAPdf)
{
    DemoCompany demo;
    demo.Dir.Write("BNW-212", FileOf({AokRecord(), BkkRecord()}));
    const std::string pdf = demo.Dir.File("out.pdf");
    // The user's choice of landscape does not hold: the pages are portrait.
    PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, pdf, QPageLayout::Landscape);
    demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));
    ASSERT_TRUE(demo.Dir.Exists("out.pdf"));
    if (const QByteArray keep = qgetenv("SALDIVO_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(QString::fromLocal8Bit(keep));
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep));
    }

    const std::string info = Tool("pdfinfo", {QString::fromStdString(pdf)});
    EXPECT_TRUE(Contains(info, "Saldivo Vorträge 03/2012")) << info;
    EXPECT_TRUE(Matches(info, R"(Pages:\s+3\n)")) << info;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+))")).match(QString::fromStdString(info));
    ASSERT_TRUE(size.hasMatch()) << info;
    EXPECT_LT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "portrait";

    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    const std::string today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();

    const std::string& cover = pages[0];
    // The demo company's 26 characters end at column 31, after 24.
    EXPECT_TRUE(Matches(cover, ("Bäckerei Müller & Söhne +Betriebsnummer 47110815 +" + today + "\n").c_str()))
        << cover;
    EXPECT_TRUE(Contains(cover, "Systembeginndatum: 01.03.2012")) << cover;
    EXPECT_TRUE(Contains(cover, "Begleitblatt zur Erfassung der Vorträge")) << cover;
    EXPECT_TRUE(Contains(cover, "Die Schätzung der Beiträge für den Monat 03/2012 erfolgt mit")) << cover;
    EXPECT_TRUE(Contains(cover, "Gehen Sie folgendermaßen vor:")) << cover;
    EXPECT_TRUE(Contains(cover, "Fragen und dort im ersten Bild bzw. unter Index / Schätzung.")) << cover;

    const std::string& aok = pages[1];
    EXPECT_TRUE(Contains(aok, "KK 01 Betriebsnummer 87880235 AOK-BY AOK Bayern Die Gesundh\n")) << aok;
    EXPECT_TRUE(Matches(aok, "Protokoll der erfassten Vorträge +Stand: Ende des Monats 02/2012\n")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Beiträge zur KV - allgemeiner Beitrag - +1000 +-120\.30\n)")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Beiträge zur KV - erhöhter Beitrag - +2000\n)")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Beiträge zur RV - voller Beitrag - +0100 +80\.10\n)")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Beiträge zur AV - voller Beitrag - +0010 +12\.00\n)")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Beiträge zur KV freiwillig Versicherte\n)")) << aok;
    EXPECT_TRUE(Matches(aok, R"(Zu zahlender Betrag / Guthaben +-28\.20\n)")) << aok;
    EXPECT_TRUE(Contains(aok, "der Beitragsnachweise für den Monat 03/2012 mit gemeldet.")) << aok;

    const std::string& bkk = pages[2];
    EXPECT_TRUE(Contains(bkk, "KK 03 Betriebsnummer 67572537 BKK-SW BKK Südwest Betriebskr\n")) << bkk;
    EXPECT_TRUE(Matches(bkk, R"(Beiträge zur KV - allgemeiner Beitrag - +1000 +1200\.30\n)")) << bkk;
    EXPECT_TRUE(Matches(bkk, R"(Umlagebeiträge Krankheit +U1 +14\.20\n)")) << bkk;
    EXPECT_TRUE(Matches(bkk, R"(Zu zahlender Betrag / Guthaben +1310\.00\n)")) << bkk;

    // The grid on paper, in points from word to word (1200 dpi: column unit
    // 120, line unit 200; 72 points per inch).
    const auto words = PdfWords(pdf, 2);
    ASSERT_EQ(words.count("Bäckerei"), 1u);
    ASSERT_EQ(words.count("-120.30"), 1u);
    ASSERT_EQ(words.count("gemeldet."), 1u);
    const Word company = words.find("Bäckerei")->second;
    const Word amount = words.find("-120.30")->second;
    // Column 32 plus 8 units plus three blanks, from column 8: 3248 units.
    const auto number = words.find("Betriebsnummer"); // the header's comes first
    ASSERT_NE(number, words.end());
    EXPECT_NEAR(number->second.X - company.X, 194.88, 0.05);
    EXPECT_NEAR(number->second.Y, company.Y, 0.05);
    // Line 1's amount after three blanks at column 58: 53 columns right of its label.
    const auto labels = words.equal_range("Beiträge");
    const auto rowOne = std::find_if(labels.first, labels.second,
                                     [&](const auto& w) { return std::abs(w.second.Y - amount.Y) < 0.05; });
    ASSERT_NE(rowOne, labels.second);
    EXPECT_NEAR(amount.X - rowOne->second.X, 381.6, 0.05);
    // Line 55 is 52 lines below line 3.
    EXPECT_NEAR(words.find("gemeldet.")->second.Y - company.Y, 624.0, 0.05);
}

// Notes how many printers the process had set up when the window first painted.
class FirstPaintOfTheWindow final : public QObject {
public:
    FirstPaintOfTheWindow() { qApp->installEventFilter(this); }
    ~FirstPaintOfTheWindow() override { qApp->removeEventFilter(this); }
    std::optional<int> PrintersSetUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !PrintersSetUp && qobject_cast<TForm1*>(watched))
            PrintersSetUp = QPrinterCanvas::CreatedCount();
        return false;
    }
};

TEST(PrintRun, TheWindowSetsUpItsPrinterOnceAfterItHasPaintedAndEveryRunPrintsOnIt)
{
    const int before = QPrinterCanvas::CreatedCount();
    FirstPaintOfTheWindow firstPaint;
    DemoCompany demo;
    ASSERT_TRUE(WaitFor([&] { return QPrinterCanvas::CreatedCount() == before + 1; }));
    EXPECT_EQ(firstPaint.PrintersSetUp, before) << "the window waited for its printer";

    demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
    {
        PrintDialogRecorder first(PrintDialogRecorder::Answer::ConfirmPdf, demo.Dir.File("first.pdf"));
        demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));
        EXPECT_EQ(first.Proposed(), demo.Dir.File("Vortraege-02-2012.pdf"));
    }
    demo.Dir.Write("BNW-212", FileOf({AokRecord(), BkkRecord()}));
    {
        // The next run proposes the month's PDF again, not the file chosen before.
        PrintDialogRecorder second(PrintDialogRecorder::Answer::ConfirmPdf, demo.Dir.File("second.pdf"));
        demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));
        EXPECT_EQ(second.Proposed(), demo.Dir.File("Vortraege-02-2012.pdf"));
    }
    EXPECT_EQ(QPrinterCanvas::CreatedCount(), before + 1);

    const std::vector<std::string> first = PdfPages(demo.Dir.File("first.pdf"));
    const std::vector<std::string> second = PdfPages(demo.Dir.File("second.pdf"));
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(Contains(first[1], "KK 01 Betriebsnummer 87880235 AOK-BY AOK Bayern Die Gesundh\n")) << first[1];
    EXPECT_TRUE(Contains(second[1], "KK 01 Betriebsnummer 87880235 AOK-BY AOK Bayern Die Gesundh\n")) << second[1];
    EXPECT_TRUE(Contains(second[2], "KK 03 Betriebsnummer 67572537 BKK-SW BKK Südwest Betriebskr\n")) << second[2];
    for (const std::string& page : {first[0], second[0], second[2]})
        EXPECT_TRUE(Matches(page, "Bäckerei Müller & Söhne +Betriebsnummer 47110815 ")) << page;
}

TEST(PrintRun, PrintsTheLabelTextsTheWindowShowsWhenPrinting)
{
    DemoCompany demo;
    ControlsOf(demo.Form()).Edit46->setText(QString::fromUtf8("KV freiwillig Versicherte (geändert)"));
    ControlsOf(demo.Form()).Edit30->setText(QStringLiteral("9999"));
    demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
    PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, demo.Dir.File("out.pdf"));
    demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));
    const std::vector<std::string> pages = PdfPages(demo.Dir.File("out.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Matches(pages[1], R"(\nKV freiwillig Versicherte \(geändert\) +9999\n)")) << pages[1];
}

// The proposed PDF, pipes, links and Qt's own print dialog: not on Windows,
// whose own dialog takes no file.
TEST(PrintRun, TheProposedPdfKeepsAFolderNameCp1252CannotHold)
{
    // Paths are the system's own bytes (UTF-8 here), not cp1252 texts.
    const std::string folder = "/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA/";
    QPrinterCanvas printer;
    printer.ProposePdfFile(folder + "Vortraege-02-2012.pdf");
    EXPECT_EQ(printer.Printer().outputFileName(), U("/daten/Łódź/Vortraege-02-2012.pdf"));
    EXPECT_EQ(printer.PdfFile(), folder + "Vortraege-02-2012.pdf");
}

TEST(PrintRun, OnlyARegularFileOrANewNameOutsideTheProgramsFilesTakesThePdf)
{
    const std::string notTaken = "\n\nDas Protokoll wurde nicht gedruckt; die Dateien für Kassiro sind geschrieben. "
                                 "Übergeben Sie die Vorträge erneut und wählen Sie für das Protokoll einen anderen "
                                 "Dateinamen.";
    struct Case {
        const char* what;
        std::string target;  // in the data folder
        std::string refusal; // after "Die Datei <path> kann das Protokoll nicht aufnehmen: "; empty: printed
    };
    const std::string own = "sie gehört zu den Daten des Programms oder ist die Stammdatendatei und bleibt, wie sie ist.";
    const Case cases[] = {
        {"a new name", "neu.pdf", ""},
        {"a regular file", "alt.pdf", ""},
        {"a named pipe", "pipe.pdf", "sie ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät."},
        {"a folder", "ordner.pdf", "an ihrer Stelle steht ein Ordner."},
        {"the store file", "BNWZW.TMP", own},
        {"an export file", "BNW-212", own},
        {"an export file of another month", "BNV-1111", own},
        {"the lock", "BNWZW.LCK", own},
        {"the master data file", "STAMMD", own},
        // Names here are told apart by case: the kept copy's name in small
        // letters is another file.
        {"the kept copy's name in small letters", "bnwzw.alt", ""},
        {"the master data file's name in small letters", "stammd", ""},
        {"the master data file by a link", "stammdaten-link", own},
        {"the store file by a link in another folder", "<elsewhere>/zwischenspeicher-link", own},
        // A second name of the same file: overwriting it overwrites the file.
        {"the master data file by a hard link", "stammdaten-hart.pdf", own},
        {"the store file by a hard link in another folder", "<elsewhere>/zwischenspeicher-hart.pdf", own},
        {"an export file by a hard link in another folder", "<elsewhere>/export-hart.pdf", own},
        // A link that leads nowhere yet: the job would create the file there.
        {"a dangling link to the kept copy of the store file", "<elsewhere>/kopie-link.pdf", own},
        {"a dangling relative link to next month's export file", "naechster-monat.pdf", own},
        {"a chain of links ending at the kept copy", "<elsewhere>/kette.pdf", own},
        {"a dangling link to a new name outside the program's files", "<elsewhere>/neu-link.pdf", ""},
        // The record of a set of files being replaced, and the temporaries
        // of the program's writes: the next start would act on them.
        {"the record's name", "~saldivo-satz", own},
        {"a temporary's name", "BNW-212.~saldivo-0123456789ab", own},
        {"a name with the temporaries' mark", "vortraege.pdf.~saldivo-x", own},
        // The folder under another spelling is the data folder, whether the
        // program's file is there yet or not.
        {"the kept copy through a link to the folder", "<elsewhere>/daten/BNWZW.ALT", own},
        {"an export file of another month through a link to the folder", "<elsewhere>/daten/BNW-1111", own},
        {"the lock through a link to the folder", "<elsewhere>/daten/BNWZW.LCK", own},
        {"the master data file through a link to the folder", "<elsewhere>/daten/STAMMD", own},
        {"the record through a link to the folder", "<elsewhere>/daten/~saldivo-satz", own},
        {"the kept copy through a folder and back", "unten/../BNWZW.ALT", own},
        {"an export file of another month through a folder and back", "unten/../BNS-1111", own},
        {"a temporary through a folder and back", "unten/../BNWZW.TMP.~saldivo-0123456789ab", own},
        {"the record through a folder and back", "unten/../~saldivo-satz", own},
        // "hinein" leads to the folder "unten" of the data folder: its ".."
        // is the data folder, not the folder the link lies in.
        {"the kept copy through a link to a folder below and back", "<elsewhere>/hinein/../BNWZW.ALT", own},
        {"an export file through a link to a folder below and back", "<elsewhere>/hinein/../BNV-1211", own},
        {"a new name through a link to the folder", "<elsewhere>/daten/neu.pdf", ""},
        {"a new name through a folder and back", "unten/../neu.pdf", ""},
        {"a new name in the folder below", "unten/BNWZW.ALT", ""},
        {"the kept copy's name with a letter more", "BNWZW.ALTE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoCompany demo;
        demo.Dir.Write("BNWZW.TMP", "01;87880235;-120.30;;;;;;;;;;;;;;;;;;\r\n");
        demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
        demo.Dir.Write("BNV-1111", "alt\r\n");
        demo.Dir.Write("alt.pdf", "alt");
        ASSERT_EQ(mkfifo(demo.Dir.File("pipe.pdf").c_str(), 0644), 0);
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(demo.Dir.File("ordner.pdf"))));
        ASSERT_TRUE(QFile::link(QString::fromStdString(demo.Dir.File("STAMMD")),
                                QString::fromStdString(demo.Dir.File("stammdaten-link"))));
        TempDir elsewhere;
        ASSERT_TRUE(QFile::link(QString::fromStdString(demo.Dir.File("BNWZW.TMP")),
                                QString::fromStdString(elsewhere.File("zwischenspeicher-link"))));
        ASSERT_EQ(link(demo.Dir.File("STAMMD").c_str(), demo.Dir.File("stammdaten-hart.pdf").c_str()), 0);
        ASSERT_EQ(link(demo.Dir.File("BNWZW.TMP").c_str(), elsewhere.File("zwischenspeicher-hart.pdf").c_str()), 0);
        ASSERT_EQ(link(demo.Dir.File("BNW-212").c_str(), elsewhere.File("export-hart.pdf").c_str()), 0);
        ASSERT_EQ(symlink(demo.Dir.File("BNWZW.ALT").c_str(), elsewhere.File("kopie-link.pdf").c_str()), 0);
        ASSERT_EQ(symlink("BNW-312", demo.Dir.File("naechster-monat.pdf").c_str()), 0);
        ASSERT_EQ(symlink(elsewhere.File("kopie-link.pdf").c_str(), elsewhere.File("kette.pdf").c_str()), 0);
        ASSERT_EQ(symlink(elsewhere.File("neu.pdf").c_str(), elsewhere.File("neu-link.pdf").c_str()), 0);
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(demo.Dir.File("unten"))));
        ASSERT_EQ(symlink(demo.Dir.Path().c_str(), elsewhere.File("daten").c_str()), 0);
        ASSERT_EQ(symlink(demo.Dir.File("unten").c_str(), elsewhere.File("hinein").c_str()), 0);
        const std::string marker = "<elsewhere>/";
        const std::string target = c.target.rfind(marker, 0) == 0 ? elsewhere.File(c.target.substr(marker.size()))
                                                                  : demo.Dir.File(c.target);
        FolderContents before = ContentsOf(demo.Dir.Path());
        before.erase("BNWZW.LCK");

        PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, target);
        demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));

        FolderContents after = ContentsOf(demo.Dir.Path());
        after.erase("BNWZW.LCK");
        if (c.refusal.empty()) {
            EXPECT_TRUE(demo.Run->Messages.Messages().empty());
            EXPECT_TRUE(IsCompletePdfFile(target));
            const std::string name = c.target.substr(c.target.rfind('/') + 1);
            if (c.target.rfind("unten/", 0) == 0 && c.target.find("..") == std::string::npos) {
                EXPECT_EQ(ContentsOf(demo.Dir.File("unten")).count(name), 1u);
            } else {
                after.erase(name);
                before.erase(name);
            }
        } else {
            ASSERT_EQ(demo.Run->Messages.Messages().size(), 1u);
            EXPECT_EQ(demo.Run->Messages.Messages()[0].Text,
                      U("Die Datei ") + QString::fromStdString(target) +
                          U(" kann das Protokoll nicht aufnehmen: ") + U(c.refusal.c_str()) + U(notTaken.c_str()));
        }
        EXPECT_EQ(after, before) << "no file of the folder changed";
    }
}

TEST(PrintRun, TheRealDialogNamesAPipeAsTargetAndStaysOpenInsteadOfFreezing)
{
    // Qt's dialog opens the chosen file to test it: a named pipe would hold it
    // in that open for ever. The proposed PDF is a pipe here.
    DemoCompany demo;
    demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
    ASSERT_EQ(mkfifo(demo.Dir.File("Vortraege-02-2012.pdf").c_str(), 0644), 0);
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(buttons, nullptr);
        // Where the system has printers, the person picks printing to a file.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int toFile = printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
        ASSERT_GE(toFile, 0);
        printers->setCurrentIndex(toFile);
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(fileName && fileName->isEnabled());
        ASSERT_EQ(fileName->text(), QString::fromStdString(demo.Dir.File("Vortraege-02-2012.pdf")));
        buttons->button(QDialogButtonBox::Ok)->click();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));

    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(demo.Run->Messages.Messages().size(), 1u);
    EXPECT_EQ(demo.Run->Messages.Messages()[0].Text,
              U("Die Datei ") + QString::fromStdString(demo.Dir.File("Vortraege-02-2012.pdf")) +
                  U(" kann das Protokoll nicht aufnehmen: sie ist keine gewöhnliche Datei, sondern etwa eine Pipe "
                    "oder ein Gerät.\n\nWählen Sie für das Protokoll einen anderen Dateinamen."));
}

// The canvas shows each byte of its cp1252 text as its character, and a
// byte that would act as a sign of the run font itself: a tab moves nothing
// on, a 0x81 makes no letter of the bytes after it, and the sign needs no
// other font, where the machine may have none that holds it.
TEST(PrinterCanvas, APdfShowsBytesThatWouldActAsSigns)
{
    TempDir dir;
    QPrinterCanvas canvas;
    BeginPdfJob(canvas, dir.File("s.pdf"));
    canvas.TextOut(0, 0, AnsiToQString("Firma\tA\x81\xE2\x80\xAE" "B\x8D" "C\x1B" "D"));
    canvas.EndDoc();
    const std::vector<std::string> pages = PdfPages(dir.File("s.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    // As UTF-8: "Firma\u25A1A\u25A1â€®B\u25A1C\u25A1D".
    EXPECT_TRUE(Contains(pages[0], "Firma\xE2\x96\xA1" "A\xE2\x96\xA1\xC3\xA2\xE2\x82\xAC\xC2\xAE"
                                   "B\xE2\x96\xA1" "C\xE2\x96\xA1" "D"))
        << pages[0];
    const std::string fonts = Tool("pdffonts", {QString::fromStdString(dir.File("s.pdf"))});
    EXPECT_TRUE(Contains(fonts, "LiberationMono-Bold")) << fonts;
    EXPECT_EQ(std::count(fonts.begin(), fonts.end(), '\n'), 3) << "the run font alone, under the two heading lines:\n"
                                                                << fonts;
}
