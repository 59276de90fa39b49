#pragma once
// What screen readers are told about the program's windows.

class QWidget;

// A window made of a plain widget reports itself to screen readers as the
// client area of some other window (the role "filler" on Linux), and they do
// not announce it as a window at all. Tells them it is a frame: the program's
// window with its title. Call before the window is first shown.
void ReportAsFrame(QWidget* window);
