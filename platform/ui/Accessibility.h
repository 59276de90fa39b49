#pragma once
// What screen readers are told about the program's windows.

class QWidget;

// A window made of a plain widget reports itself to screen readers as the
// client area of some other window (the role "filler" on Linux), and they do
// not announce it as a window at all. Tells them it is a frame: the program's
// window with its title. Call before the window is first shown.
void ReportAsFrame(QWidget* window);

// Qt tells screen readers of a control taking the focus when the move is
// over for Qt, but a move that leaves a field runs the field's exit, which may
// send the focus on or back: Qt then names the control it was asked to focus
// last, after the one the exit chose, and a blind clerk types into another
// field than the one announced. Tells them instead, once the events of the
// moment are handled, of the one control that holds the focus then; a box
// that opens meanwhile is named while it has the focus. Call once, before
// the window is first shown.
void ReportFocusWhereItSettles();
