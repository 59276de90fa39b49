#pragma once
// Parts of the cycle that must run in a process of their own: start-up as the
// clerk waits for it (from the program's start to its shown window) and peak
// memory, which belongs to a whole process. The benchmark program starts
// itself again with a mode argument; the child reports on a pipe.

#include <optional>
#include <string>

enum class ChildMode {
    BareWindow, // floor: Qt's application object and a bare window of the program window's size
    TextWindow, // the same showing one line of text
    Startup,    // the program's window on the company, shown
    Cycle,      // start, 50 funds entered and stored, transfer, print to PDF, end
};

struct ChildResult {
    double ReadySeconds = 0; // from starting the process until its window was shown
    long PeakKiB = 0;        // the child's peak resident memory
};

// Runs the mode in a fresh process on the company of the given master data
// file and waits for its end; nothing when the child failed.
std::optional<ChildResult> RunChild(ChildMode mode, const std::string& masterFile);

// In main, before anything else: true when this process is such a child;
// `exitCode` is then what main returns.
bool RunAsChildIfAsked(int argc, char** argv, int& exitCode);
