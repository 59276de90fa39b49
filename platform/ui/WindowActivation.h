#pragma once
// The program keeps its window active itself. Qt sends focus events, and with
// them the controls' exits, only to the active window; on a desktop without a
// window manager (a virtual screen driven by a script) nobody activates the
// window after a dialog closes, and a click does not activate it either.

#include <QPointer>
#include <QWidget>

class QMouseEvent;

// Makes the widget's window the active one, at once for the program and as a
// request to the windowing system; the window's focused control gets the
// focus back (not as an exit: it never lost it to another control).
void ActivateWindowOf(QWidget* widget);

// The control takes the focus, its window activated first so that leaving the
// previous control runs that control's exit. False when that exit refused and
// kept the focus: what asked for the focus must then do nothing more.
bool TakeFocus(QWidget* control, Qt::FocusReason reason);

// A left press on a control that does not hold the focus: the control takes
// it (TakeFocus). False when the exit before refused: the press is then
// accepted and must do nothing more (a button gets no click).
bool TakeFocusOnPress(QWidget* control, QMouseEvent* press);

// The window a modal box or dialog belongs to: the active window, else the
// program's visible main window.
QWidget* OwnerWindow();

// Around every modal window the program shows: when the modal closes, the
// window that owned it is active again and its focused control holds the focus.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    QWidget* Owner() const { return owner_; }

private:
    QPointer<QWidget> owner_; // the owner may be closed and gone meanwhile
};
