#pragma once
// A single-line edit that carries the events of the original form's edits:
//  - OnKeyPress gets the character a key types and may replace it or swallow
//    it (set it to '\0'). Only keys that type a character get there: Enter is
//    13, Backspace 8, Ctrl+letter its control character; Delete, the arrows,
//    Home, End and the function keys edit as usual and never reach it.
//  - OnExit runs when the focus moves from this edit to another control of the
//    same window: by Tab, Backtab, an Enter jump, a click or code. A handler
//    that refuses the exit puts the focus back into its field; a button
//    clicked meanwhile then does not act. The window losing its activation,
//    or a message box opening, is no exit.
// A press of any mouse button gives the edit the focus whether or not the
// window was active, and so leaves the control before: text can reach the
// field (a paste by the middle button or the context menu) only while it holds
// the focus, and its exit judges the text when the field is left. Text cannot
// be dropped into an edit, which would put it there without the focus.
// Getting the focus other than by a mouse press (Tab, Backtab, a key that
// jumps, code) selects the whole text, so that typing replaces it; a click
// places the caret where it points.

#include <QLineEdit>
#include <functional>

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(char& key)>;
    using ExitHandler = std::function<void()>;

    explicit TEdit(QWidget* parent);

    // Tab stops are reached by Tab and Backtab; every edit takes a click.
    void SetTabStop(bool tabStop);

    // Scrolls a text wider than the field back to its start, which a field
    // shows until the user moves in it (setting a text shows its end).
    void ShowTextStart();

    KeyPressHandler OnKeyPress;
    ExitHandler OnExit;

    // The focus comes back after a control that acts without keeping the
    // focus (a button's key) left this field for a moment and its exit let
    // it go: caret and selection are as they were, and the next leave does
    // not run the exit again unless the text changed meanwhile, since the
    // exit has judged the text as it stands (no second message, no second
    // selection).
    void ResumeAfterExit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The press went nowhere, since the control before kept the focus: its
    // release must not paste either.
    bool pressRefused_ = false;
    // The exit has run on the text as it stands (ResumeAfterExit).
    bool exitDone_ = false;
    bool resuming_ = false;
    // Caret and selection when the field was last left: a leave deselects.
    int caretAtLeave_ = 0;
    int selectionStartAtLeave_ = -1;
    int selectionLengthAtLeave_ = 0;
};

// True while the exit handler of some control runs: the focus moves it makes
// (into a message box, back into the refusing field) are no exits of others.
bool ExitInProgress();
