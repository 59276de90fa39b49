// The floor of the Windows benchmarks: the plain window, cross-built for
// Windows and started under Wine as the program is, from the description of
// the program's window that the benchmark wrote beside the master data.
//   saldivo_plain_window.exe DESCRIPTION_FILE [print-dialog]
// With "print-dialog" the window also sets up a printer once it is shown, as
// the program's window does, and its transfer button opens the system's print
// dialog on that printer, with nothing before it: no files written, no check
// of the printers there are.
#include "bench/PlainWindow.h"

#include <QApplication>
#include <QIcon>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const bool printDialog = argc > 2 && std::strcmp(argv[2], "print-dialog") == 0;
    // The program's icon and desktop name, as the program's window has them.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/saldivo.svg")));
    QApplication::setDesktopFileName(QStringLiteral("saldivo"));
    const auto window = StartPlainWindow(LoadDescription(QString::fromLocal8Bit(argv[1]).toStdString()));

    std::unique_ptr<QPrinter> printer;
    if (printDialog) {
        auto* transfer = window->findChild<QPushButton*>(QStringLiteral("Button2"));
        if (!transfer)
            return 3;
        // Set up after the window has first painted, as the program sets up its own.
        QTimer::singleShot(0, window.get(), [&printer] { printer = std::make_unique<QPrinter>(QPrinter::HighResolution); });
        QObject::connect(transfer, &QPushButton::clicked, window.get(), [&printer, &window] {
            if (!printer)
                return;
            QPrintDialog dialog(printer.get(), window.get());
            dialog.exec();
        });
    }
    return QApplication::exec();
}
