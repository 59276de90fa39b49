#pragma once
// Parts of the cycle that must run in a process of their own: start-up as the
// clerk waits for it (from the program's start to its shown window) and peak
// memory, which belongs to a whole process. The benchmark program starts
// itself again with a mode argument, or the program itself with a probe
// loaded into it (StartProbe.cpp); the child reports on a pipe. The floors'
// children read what they build and draw from files beside the company's
// master data file, which the parent writes first (PlainWindowFile, PagesFile).

#include <optional>
#include <string>

enum class ChildMode {
    PlainWindow,  // floor: Qt's application object and the plain window (PlainWindow.h) with the program's icon, shown
    StreamWindow, // floor: the same, after streaming the company's store file through a buffer
    PrintFloor,   // floor: the plain window shown, then the print floor's pages drawn into a PDF
    Startup,      // the program's window on the company, created here and shown
    Refused,      // the same on a damaged master data file, until the start is refused and the window gone
    Cycle,        // start, 50 funds entered and stored, transfer, print to PDF, end
    Program,      // the program itself, started as the host starts it, until its window is shown
};

struct ChildResult {
    double ReadySeconds = 0; // from starting the process until its window was shown (refused: gone)
    long PeakKiB = 0;        // the child's peak resident memory
};

// Runs the mode in a fresh process on the company of the given master data
// file and waits for its end; nothing when the child failed, or hung (it is
// ended after two minutes). `platform`, when given, is the Qt platform plugin
// of the child ("xcb", "offscreen").
std::optional<ChildResult> RunChild(ChildMode mode, const std::string& masterFile, const char* platform = nullptr);

// In the counting pass: runs the mode once in a fresh process under callgrind,
// which counts the child from its first instruction until its window is shown
// and files the count under the name, beside the pass's own counts. A figure
// measured as a process of its own is so counted whole, as the clerk waits
// for it. False when the child failed, or this is no counting pass.
bool CountChild(ChildMode mode, const std::string& masterFile, const std::string& name);

// In main, before anything else: true when this process is such a child;
// `exitCode` is then what main returns.
bool RunAsChildIfAsked(int argc, char** argv, int& exitCode);
