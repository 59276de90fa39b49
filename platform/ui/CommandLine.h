#pragma once
// The command line as the host gives it. Qt takes its own options (-reverse,
// -style, -platform, ...) out of the arguments it is given, so the
// application object gets a copy that holds only the program's name, and
// start-up sees every argument exactly as passed.

#include <QStringList>
#include <vector>

class CommandLine {
public:
    CommandLine(int argc, char** argv);

    // For the application object: the program's name alone.
    int& QtArgc() { return qtArgc_; }
    char** QtArgv() { return qtArgv_.data(); }

    // Every argument after the program's name, as the system holds it: on
    // Windows the wide command line, on Linux argv with every byte kept
    // (NativeBytes.h).
    const QStringList& Arguments() const { return arguments_; }

private:
    // The arguments after the program's name as the system holds them; each
    // system reads them in its own way (posix/, windows/).
    static QStringList ArgumentsAsGiven(int argc, char** argv);

    int qtArgc_ = 0;
    std::vector<char*> qtArgv_;
    QStringList arguments_;
};
