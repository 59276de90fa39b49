// The printers Qt's own print dialog offers are the ones the system has when
// the dialog opens, not the ones it had when the window set up its printer:
// a clerk who sets up a printer while the window is open can print on it.
// The system here is a CUPS server of the test's own (PrivateCupsServer),
// with printers that need no driver: the machine's CUPS server and its
// printers are never asked or changed.
#include "support/EntrySteps.h"
#include "support/FormDriver.h"
#include "support/PdfText.h"
#include "support/PrivateCupsServer.h"

#include "platform/ui/PrinterCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFile>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The texts of the dialog's printer box, read while the dialog is open, which
// is then closed without printing.
QStringList PrintersOfTheNextPrintDialog(const std::function<void()>& open)
{
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        if (!WaitFor([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }))
            return;
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
        }
        dialog->reject();
    });
    open();
    return offered;
}

} // namespace

TEST(PrinterList, APrinterSetUpAfterTheWindowSetUpItsPrinterIsOfferedByTheDialog)
{
    PrivateCupsServer cups;
    if (!cups.Installed())
        GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon): no CUPS server of the test's own";
    ASSERT_TRUE(cups.Running()) << "the test's CUPS server did not start:\n" << cups.ErrorLog().toStdString();
    ASSERT_EQ(cups.Printers(), QString()) << "the test's server starts without printers";
    // Read by the CUPS library once, when the window sets up its printer.
    qputenv("CUPS_SERVER", QFile::encodeName(cups.Socket()));
    const auto machinesServer = qScopeGuard([] { qunsetenv("CUPS_SERVER"); });

    const int printersBefore = QPrinterCanvas::CreatedCount();
    FormDriver run(SmallCompany(), "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n");
    ASSERT_FALSE(run.Form->StartupRefused());
    ASSERT_TRUE(WaitFor([&] { return QPrinterCanvas::CreatedCount() == printersBefore + 1; }))
        << "the window set up its printer";

    cups.AddPrinter(QStringLiteral("Buero_Laser"));
    ASSERT_EQ(cups.Printers(), U("Buero_Laser\n")) << cups.ErrorLog().toStdString();

    // The transfer of fund 07 ends in the print dialog.
    SelectFund(run, "07");
    run.Click(ControlsOf(*run.Form).Button1);
    const QStringList offered = PrintersOfTheNextPrintDialog([&] { run.Click(ControlsOf(*run.Form).Button2); });

    // The system's printers, a separator, then printing to a PDF file.
    EXPECT_EQ(offered, (QStringList{U("Buero_Laser"), QString(), U("In PDF-Datei drucken")}));
    EXPECT_TRUE(run.Messages.Messages().empty()) << "closing the dialog prints nothing and tells nothing";
    EXPECT_TRUE(run.Dir.Exists("BNW-212")) << "the transfer wrote its files before the dialog";
}

// The dialog offers the job's own pages, the cover sheet and one page per
// fund, all of them chosen; a range chosen from them is what is printed.
TEST(PrinterList, TheDialogOffersTheJobsPagesAndPrintsTheRangeChosen)
{
    PrivateCupsServer cups;
    if (!cups.Installed())
        GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon): no CUPS server of the test's own";
    ASSERT_TRUE(cups.Running()) << "the test's CUPS server did not start:\n" << cups.ErrorLog().toStdString();
    qputenv("CUPS_SERVER", QFile::encodeName(cups.Socket()));
    const auto machinesServer = qScopeGuard([] { qunsetenv("CUPS_SERVER"); });

    MasterDataBuilder company = SmallCompany();
    company.Fund(1, "03", "BKK-C", "Betriebskrankenkasse C", "15027365");
    FormDriver run(company, "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n03;15027365;7;;;;;;;;;;;;;;;7;;;\r\n\r\n");
    ASSERT_FALSE(run.Form->StartupRefused());
    const std::string pdf = run.Dir.File("Seiten.pdf");

    struct Offer {
        int Minimum = 0, Maximum = 0, From = 0, To = 0;
        bool FreeListShown = true;
    } offer;
    SelectFund(run, "07");
    // Set just before the click: typing runs the event loop too.
    QTimer::singleShot(0, [&] {
        if (!WaitFor([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }))
            return;
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!from || !to || !printers || !range || !fileName || !buttons) {
            dialog->reject();
            return;
        }
        offer = {from->minimum(), from->maximum(), from->value(), to->value(), false};
        if (auto* freeList = dialog->findChild<QWidget*>(QStringLiteral("pagesRadioButton")))
            offer.FreeListShown = freeList->isVisibleTo(dialog);
        printers->setCurrentIndex(printers->findText(U("In PDF-Datei drucken")));
        fileName->setText(QString::fromStdString(pdf));
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    run.Click(ControlsOf(*run.Form).Button2);

    EXPECT_EQ(offer.Minimum, 1);
    EXPECT_EQ(offer.Maximum, 3) << "the cover sheet and the two funds' pages";
    EXPECT_EQ(offer.From, 1);
    EXPECT_EQ(offer.To, 3);
    EXPECT_FALSE(offer.FreeListShown) << "a list of pages CUPS would pick from again is not offered";
    EXPECT_TRUE(run.Messages.Messages().empty());
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u) << "pages 2 and 3 of 3";
    EXPECT_NE(pages[0].find("KK 07 Betriebsnummer 87654321 BKK-A Betriebskrankenkasse A"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("KK 03 Betriebsnummer 15027365 BKK-C Betriebskrankenkasse C"), std::string::npos) << pages[1];
}
