#pragma once
// The floor of start-up and memory: a window with the same widgets as the
// program's, built by plain Qt code. It has the same controls in the same
// order, at the same positions, with the same texts, fonts, colours, states
// and list contents, and none of the program's logic (no form description,
// no launch check, no master data or store file read, no handlers).
//
// The description is taken from the program's window once, in the parent
// process, and handed to the floor's process in a file: so the floor cannot
// drift from the window when the form changes, and BM_StartupWarm checks that
// the plain window describes exactly as the program's.

#include <QByteArray>
#include <QWidget>
#include <memory>
#include <string>

// Everything the plain window is built from, serialized.
using WindowDescription = QByteArray;

// The window's title, size, font (with its substitutions) and each child
// widget: kind, name, geometry, text, states, palette, focus policy, and for
// the memos wrapping, scroll bars, margin and line height. Throws for a child
// of a kind the plain window cannot build.
WindowDescription Describe(const QWidget& window);

// Builds the window described, not yet shown.
std::unique_ptr<QWidget> BuildPlainWindow(const WindowDescription& description);

// Shows it as StartWindow shows the program's, and focuses the same field.
std::unique_ptr<QWidget> StartPlainWindow(const WindowDescription& description);

// The file beside the company's master data file that hands the description
// to the floor's process.
std::string PlainWindowFile(const std::string& masterFile);
void SaveDescription(const WindowDescription& description, const std::string& path);
WindowDescription LoadDescription(const std::string& path);

// The description of the program's window on the master data file, started
// here, saved in PlainWindowFile for the plain window of the floors' processes.
WindowDescription DescribeProgramWindow(const std::string& masterFile);
