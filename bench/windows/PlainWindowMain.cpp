// The floor of the Windows start-up benchmark: the plain window, cross-built
// for Windows and started under Wine as the program is, from the description
// of the program's window that the benchmark wrote beside the master data.
//   saldivo_plain_window.exe DESCRIPTION_FILE
#include "bench/PlainWindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    // The program's icon and desktop name, as the program's window has them.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/saldivo.svg")));
    QApplication::setDesktopFileName(QStringLiteral("saldivo"));
    const auto window = StartPlainWindow(LoadDescription(QString::fromLocal8Bit(argv[1]).toStdString()));
    return QApplication::exec();
}
