// Saldivo: started by the payroll program Kassiro as
//   saldivo MASTERFILE TOKEN
// Opens the one window; the exit code is 0 in every case.
#include "app/TForm1.h"
#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "platform/CommandLine.h"

#include <exception>

int main(int argc, char** argv)
{
    CommandLine commandLine(argc, argv);
    Application app(commandLine.QtArgc(), commandLine.QtArgv());
    try {
        TForm1 form(commandLine.Arguments());
        form.show();
        Application::exec();
    } catch (const std::exception& e) {
        ShowException(AnsiToQString(e.what()));
    }
    return 0;
}
