// Saldivo: started by the payroll program Kassiro as
//   saldivo MASTERFILE TOKEN
// Opens the one window; the exit code is 0 in every case.
#include "app/TForm1.h"
#include "platform/Application.h"
#include "platform/AnsiText.h"

#include <csignal>
#include <exception>

int main(int argc, char** argv)
{
    // A write beyond the file-size limit (ulimit -f) would otherwise kill the
    // program on the spot; ignored, it fails like any other write and its
    // message names the file, while the old file stays whole.
    std::signal(SIGXFSZ, SIG_IGN);
    Application app(argc, argv);
    try {
        TForm1 form(Application::arguments().mid(1));
        form.show();
        Application::exec();
    } catch (const std::exception& e) {
        ShowException(AnsiToQString(e.what()));
    }
    return 0;
}
