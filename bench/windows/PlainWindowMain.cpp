// The floor of the Windows benchmarks: the plain window, cross-built for
// Windows and started under Wine as the program is, from the description of
// the program's window that the benchmark wrote beside the master data.
//   saldivo_plain_window.exe DESCRIPTION_FILE [print-dialog [FILE...]]
// With "print-dialog" the window also sets up a printer once it is shown, as
// the program's window does, and its transfer button opens the system's print
// dialog on that printer. Before the dialog it writes the files named after
// it (in the description's folder: the store file, then the export files)
// as durably as the program's transfer writes them (DurableFiles), and
// nothing else: no check of the stored lines, no records built, no check of
// the printers there are.
#include "bench/PlainWindow.h"
#include "bench/windows/DurableFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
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
    QStringList fileNames;
    for (int i = 3; i < argc; ++i)
        fileNames.append(QString::fromLocal8Bit(argv[i]));
    DurableFiles files(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath(), fileNames);
    if (printDialog) {
        auto* transfer = window->findChild<QPushButton*>(QStringLiteral("Button2"));
        if (!transfer)
            return 3;
        // Set up after the window has first painted, as the program sets up its own.
        QTimer::singleShot(0, window.get(), [&printer] { printer = std::make_unique<QPrinter>(QPrinter::HighResolution); });
        QObject::connect(transfer, &QPushButton::clicked, window.get(), [&printer, &window, &files, &fileNames] {
            if (!printer)
                return;
            if (!fileNames.isEmpty() && !files.Write()) {
                std::fputs("the plain window could not write its files\n", stderr);
                QApplication::exit(4);
                return;
            }
            QPrintDialog dialog(printer.get(), window.get());
            dialog.exec();
        });
    }
    return QApplication::exec();
}
