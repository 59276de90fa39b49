#include "app/Usage.h"

#include <cstdio>

const char* const UsageText =
    "Aufruf: saldivo STAMMDATENDATEI SCHL\xc3\x9c" "SSEL\n"
    "  Kassiro startet das Programm mit der Stammdatendatei des Betriebs und dem\n"
    "  Aufrufschl\xc3\xbc" "ssel; von Hand gestartet, lehnt es den Aufruf ab (man saldivo).\n"
    "Usage: saldivo MASTERFILE TOKEN\n"
    "  Kassiro starts the program with the company's master data file and the\n"
    "  launch token; started by hand, it refuses the start (man saldivo).\n";

bool AsksForUsage(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString& first = arguments.front();
    return first == u"--help" || first == u"-h" || first == u"-?" || first == u"/?";
}

void PrintUsage()
{
    std::fputs(UsageText, stderr);
    std::fflush(stderr);
}
