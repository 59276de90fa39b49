#include "bench/Window.h"

#include "platform/ui/MessageBox.h"
#include "support/FormDriver.h"
#include "platform/ui/PrintDialog.h"

#include <QApplication>
#include <QPrinter>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

void ShowAndWait(QWidget& window)
{
    window.show();
    // The expose event brings the first paint into the backing store.
    do
        QApplication::processEvents();
    while (!window.windowHandle()->isExposed());
    QApplication::processEvents();
}

std::unique_ptr<TForm1> StartWindow(const std::string& masterFile)
{
    AnswerMessageBoxes();
    auto form = std::make_unique<TForm1>(
        QStringList{QString::fromStdString(masterFile), QString::fromStdString(LaunchToken())});
    ShowAndWait(*form);
    return form;
}

void RefuseStart(const std::string& masterFile)
{
    SetMessageBoxHandler([](const QString& text, const QString&) {
        if (text.endsWith(QString::fromUtf8(" ist eventuell beschädigt.")))
            return;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    });
    TForm1 form(QStringList{QString::fromStdString(masterFile), QString::fromStdString(LaunchToken())});
    form.show();
    do
        QApplication::processEvents();
    while (form.isVisible());
    if (!form.StartupRefused())
        std::exit(1);
}

void PrepareForTyping(TForm1& form)
{
    QApplication::setActiveWindow(&form);
    ControlsOf(form).Edit50->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void AnswerMessageBoxes()
{
    SetMessageBoxHandler([](const QString& text, const QString&) {
        if (text.contains(QString::fromUtf8(" enthält Zeilen, die nicht in den Zwischenspeicher übernommen werden")))
            return;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        std::exit(1);
    });
    SetQuestionBoxHandler([](const QString& text, const QString&) -> QuestionAnswer {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        std::exit(1);
    });
}

void ChoosePdfPrinter(const std::string& pdfPath)
{
    SetPrintDialogHandler([pdfPath](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfPath));
        return PrintDialogResult::Confirmed;
    });
}

void CancelPrintDialog()
{
    SetPrintDialogHandler([](QPrinter&) { return PrintDialogResult::Cancelled; });
}

void ShowTheRealPrintDialog()
{
    SetPrintDialogHandler({});
}
