#pragma once
// Real key presses and mouse clicks through the X server, as a person's
// keyboard and mouse send them (xdotool, over the XTEST extension). Unlike
// QTest's events they go where the X server sends them: to the window that has
// the input focus, and Delete carries the text "\x7f". For tests on the xcb
// platform under Xvfb, with no window manager.

#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QWidget;

// Empty when real input is possible here; else why not (no X display, no xdotool).
std::string RealInputUnavailable();

// Each call waits until xdotool has handed its events to the X server, then
// processes Qt's events until they have arrived.
void RealKeys(const std::string& keys); // xdotool key names, "Return", "ctrl+v", "Home Delete"
void RealType(const QString& text);
// A button (1 left, 2 middle, 3 right) in the widget's middle, or in the
// middle of an area given in the widget's coordinates.
void RealClick(QWidget* widget, int button = 1);
void RealClick(QWidget* widget, const QRect& area, int button = 1);
// The left button pressed in the middle of an area of one widget, the pointer
// moved with it held to the middle of another, and let go there: a drag, as a
// hand on the mouse makes it, pausing as a hand does.
void RealDrag(QWidget* from, const QRect& area, QWidget* to);
// The pointer off every window, so keys reach a window only through the input focus.
void ParkPointer();

// Answers the next modal window (a box or dialog the program shows) with real
// keys as soon as it is the active modal, from inside its own event loop;
// look, where given, sees the modal first.
void AnswerNextModalWith(const std::string& keys, std::function<void(QWidget* modal)> look = {});
