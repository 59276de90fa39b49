#pragma once
// The program's usage, for a person who starts it by hand and asks for help.
// Kassiro starts it with the master data file and the launch token, so a
// request for help is refused like every other wrong start; the usage goes to
// standard error beside that, where a terminal shows it.

#include <QStringList>

// True when the first argument asks for help: --help, -h, -? or /?.
bool AsksForUsage(const QStringList& arguments);

// The usage in German and English, each line ending in a line feed (UTF-8).
extern const char* const UsageText;

// Writes UsageText to standard error.
void PrintUsage();
