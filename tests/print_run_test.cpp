// The print run through the real window and the real printer canvas: the
// print dialog answered by choosing a PDF file, the export file read back,
// and the printed PDF read back as text with poppler's tools.
#include "print/PrintRun.h"

#include "platform/core/AnsiText.h"
#include "platform/core/ShownError.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "platform/core/TextLineSplitter.h"
#include "support/Caption.h"
#include "support/CarryForwardRecords.h"
#include "support/DemoCompany.h"
#include "support/FileFaults.h"
#include "support/FormDriver.h"
#include "support/PdfCanvas.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

TEST(PrintRun, CancelledDialogPrintsNothingAndLeavesTheFiles)
{
    DemoCompany demo;
    demo.Dir.Write("BNWZW.TMP", "01;87880235;-120.30;;;;;;;;;;;;;;;;;;\r\n");
    demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
    demo.Dir.Write("BNS-212", "zero records\r\n");
    demo.Dir.Write("BNV-212", "zero records\r\n");
    const std::string listing = demo.Dir.Listing();

    PrintDialogRecorder cancel;
    demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));

    EXPECT_EQ(cancel.Asked(), 1);
    EXPECT_FALSE(demo.Dir.Exists("out.pdf"));
    EXPECT_EQ(demo.Dir.Listing(), listing);
    EXPECT_EQ(demo.Dir.Read("BNWZW.TMP"), "01;87880235;-120.30;;;;;;;;;;;;;;;;;;\r\n");
    EXPECT_EQ(demo.Dir.Read("BNW-212"), FileOf({AokRecord()}));
    EXPECT_EQ(demo.Dir.Read("BNS-212"), "zero records\r\n");
    EXPECT_EQ(demo.Dir.Read("BNV-212"), "zero records\r\n");
}

TEST(PrintRun, ADialogWithNoPrinterOrThatCannotOpenIsReportedAndLeavesTheFiles)
{
    const struct {
        const char* What;
        PrintDialogRecorder::Answer Answer;
        const char* Message;
    } cases[] = {
        {"no printer", PrintDialogRecorder::Answer::NoPrinter,
         "Es ist kein Drucker eingerichtet. Die Dateien für Kassiro sind geschrieben, nur das Protokoll fehlt: "
         "Richten Sie einen Drucker ein (auch ein PDF-Drucker genügt) und übergeben Sie die Vorträge erneut, um es "
         "zu drucken."},
        {"dialog fails", PrintDialogRecorder::Answer::Fail,
         "Der Druckdialog lässt sich nicht öffnen. Die Dateien für Kassiro sind geschrieben, nur das Protokoll "
         "fehlt: Prüfen Sie den Standarddrucker in den Druckereinstellungen des Systems und übergeben Sie die "
         "Vorträge erneut, um es zu drucken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        DemoCompany demo;
        demo.Dir.Write("BNW-212", FileOf({AokRecord()}));
        const std::string listing = demo.Dir.Listing();
        PrintDialogRecorder answer(c.Answer);
        demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));

        EXPECT_EQ(answer.Asked(), 1);
        const auto& messages = demo.Run->Messages.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text, U(c.Message));
        EXPECT_EQ(messages[0].Caption, kCaption);
        EXPECT_EQ(demo.Dir.Listing(), listing) << "nothing printed to a file";
        EXPECT_EQ(demo.Dir.Read("BNW-212"), FileOf({AokRecord()}));
    }
}

TEST(PrintRun, NothingIsPrintedWithoutTheExportFileOrWithoutRecordsInIt)
{
    // The records handed over do not count: the pages come from the file.
    const struct {
        const char* Name;
        std::optional<std::string> ExportFile;
    } cases[] = {
        {"no BNW- file", std::nullopt},
        {"empty BNW- file: no fund stored", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DemoCompany demo;
        if (c.ExportFile)
            demo.Dir.Write("BNW-212", *c.ExportFile);
        PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, demo.Dir.File("out.pdf"));
        demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));
        EXPECT_EQ(choice.Asked(), 1);
        EXPECT_FALSE(demo.Dir.Exists("out.pdf"));
    }
}

TEST(PrintRun, AnExportFileThatCannotBeReadEndsTheRunWithItsName)
{
    DemoCompany demo;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(demo.Dir.File("BNW-212"))));
    PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, demo.Dir.File("out.pdf"));
    try {
        demo.Form().PrintRun(1, demo.Dir.File("BNW-212"));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Die Datei " + demo.Dir.File("BNW-212") + " kann nicht gelesen werden.");
    }
    EXPECT_FALSE(demo.Dir.Exists("out.pdf"));
}

TEST(PrintRun, APdfTheDiskDidNotTakeWholeIsReported)
{
    // The two fund pages and the cover sheet make about 17 KB. (No free page
    // at all cannot be had here: a tmpfs of size 0 has no limit.)
    const struct {
        const char* What;
        int FreePages;
        bool Reported;
    } cases[] = {
        {"room for the whole PDF", 16, false},
        {"room for 8 KB of it", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        DemoCompany demo;
        demo.Dir.Write("BNW-212", FileOf({AokRecord(), BkkRecord()}));
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(demo.Dir.File("pdf"))));
        SmallFileSystem disk(demo.Dir.File("pdf"));
        if (!disk.Unavailable().empty())
            GTEST_SKIP() << "a full disk needs a small file system of its own: " << disk.Unavailable();
        if (SmallFileSystem::PageSize() != 4096)
            GTEST_SKIP() << "the cases count pages of 4096 bytes, this machine's have " << SmallFileSystem::PageSize();
        ASSERT_TRUE(disk.LeaveFreePages(c.FreePages));
        const std::string pdf = demo.Dir.File("pdf/Vortraege-02-2012.pdf");
        PrintDialogRecorder choice(PrintDialogRecorder::Answer::ConfirmPdf, pdf);
        demo.Form().PrintRun({}, demo.Dir.File("BNW-212"));

        const auto& messages = demo.Run->Messages.Messages();
        if (!c.Reported) {
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(Matches(Tool("pdfinfo", {QString::fromStdString(pdf)}), R"(Pages:\s+3\n)"));
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Text,
                  U("Die PDF-Datei ") + QString::fromStdString(pdf) +
                      U(" konnte nicht vollständig geschrieben werden. Vermutlich ist der Datenträger voll. Die "
                        "Dateien für Kassiro sind geschrieben, nur das Protokoll fehlt: Schaffen Sie Platz oder "
                        "wählen Sie einen anderen Speicherort und übergeben Sie die Vorträge erneut, um es zu "
                        "drucken."));
        EXPECT_EQ(messages[0].Caption, kCaption);
    }
}

TEST(PrinterCanvas, APdfIsCompleteWhenItEndsWithItsEndMarker)
{
    const struct {
        const char* What;
        std::optional<std::string> Bytes;
        bool Complete;
    } cases[] = {
        {"LF after the marker", "%PDF-1.4\n...\n%%EOF\n", true},
        {"CR LF after the marker", "%PDF-1.4\r\n...\r\n%%EOF\r\n", true},
        {"CR after the marker", "%PDF-1.4\r...\r%%EOF\r", true},
        {"nothing after the marker", "%PDF-1.4\n...\n%%EOF", true},
        {"no file", std::nullopt, false},
        {"empty file", "", false},
        {"cut inside the marker", "%PDF-1.4\n...\n%%EO", false},
        {"cut before the end", "%PDF-1.4\n1 0 obj\n<<", false},
        {"two line ends after the marker", "%PDF-1.4\n%%EOF\n\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        if (c.Bytes)
            dir.Write("p.pdf", *c.Bytes);
        EXPECT_EQ(IsCompletePdfFile(dir.File("p.pdf")), c.Complete);
    }
}

TEST(PrinterCanvas, PdfPrinterMeasuresTheRunFontAtItsResolution)
{
    TempDir dir;
    QPrinterCanvas canvas;
    BeginPdfJob(canvas, dir.File("m.pdf"));
    EXPECT_EQ(canvas.PixelsPerInch(), 1200);
    // 12 points at 1200 dpi is an em of 200 units; the face advances 0.6 em
    // for every character, umlauts included.
    EXPECT_EQ(canvas.TextWidth("M"), 120);
    EXPECT_EQ(canvas.TextWidth(QString::fromUtf8("iäß.")), 480);
    canvas.EndDoc();
}

TEST(PrinterCanvas, AByteThatWouldActIsMeasuredAsTheSignItShowsAs)
{
    TempDir dir;
    QPrinterCanvas canvas;
    BeginPdfJob(canvas, dir.File("m.pdf"));
    // A tab would reach the next tab stop, a control no room at all.
    const int sign = canvas.TextWidth(AnsiToQString("a\x81" "b"));
    EXPECT_GT(sign, canvas.TextWidth(QStringLiteral("ab")));
    for (const char* bytes : {"a\tb", "a\x8D" "b", "a\x8F" "b", "a\x90" "b", "a\x9D" "b", "a\x01" "b", "a\x7F" "b"}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(canvas.TextWidth(AnsiToQString(bytes)), sign);
    }
    canvas.EndDoc();
}

// The name of the printer or the file a job could not begin on is the
// system's: its U+0081 is no mark that makes a right-to-left override of
// what follows.
TEST(PrinterCanvas, AJobThatCannotBeginNamesItsFileAsItStands)
{
    TempDir dir;
    QPrinterCanvas canvas;
    canvas.Printer().setOutputFormat(QPrinter::PdfFormat);
    const QString file = QString::fromStdString(dir.File("fehlt/")) + U("a\u0081\u00E2\u20AC\u00AE.pdf");
    canvas.Printer().setOutputFileName(file);
    try {
        canvas.BeginDoc();
        ADD_FAILURE() << "the job began in a folder that is not there";
    } catch (const ShownError& e) {
        EXPECT_EQ(ShownText(e.Text()), U("Der Druckauftrag an ") + QString::fromStdString(dir.File("fehlt/")) +
                                                     U("a\uFFFD\u00E2\u20AC\u00AE.pdf kann nicht begonnen werden."));
    }
    canvas.EndOpenDoc();
}
