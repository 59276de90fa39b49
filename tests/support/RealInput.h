#pragma once
// Real key presses and mouse clicks through the X server, as a person's
// keyboard and mouse send them (xdotool, over the XTEST extension). Unlike
// QTest's events they go where the X server sends them: to the window that has
// the input focus, and Delete carries the text "\x7f". For tests on the xcb
// platform under Xvfb, with no window manager.

#include <QString>
#include <string>

class QWidget;

// Empty when real input is possible here; else why not (no X display, no xdotool).
std::string RealInputUnavailable();

// Each call waits until xdotool has handed its events to the X server, then
// processes Qt's events until they have arrived.
void RealKeys(const std::string& keys); // xdotool key names, "Return", "ctrl+v", "Home Delete"
void RealType(const QString& text);
void RealClick(QWidget* widget);        // the left button in the widget's middle
// The pointer off every window, so keys reach a window only through the input focus.
void ParkPointer();

// Answers the next modal window (a box or dialog the program shows) with real
// keys as soon as it is the active modal, from inside its own event loop.
void AnswerNextModalWith(const std::string& keys);
