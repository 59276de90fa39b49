#include "platform/ui/TEdit.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/WindowActivation.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <optional>
#include <utility>

namespace {

const QWidget* exitingControl = nullptr;

// The character a key types on the platform the form was made for. Keys that
// only edit or move (Delete, arrows, Home, End, function keys) type none; on
// X11, Qt gives Delete the text "\x7f", which is no character typed.
std::optional<char> TypedCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Backspace:
        return '\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z)
        return static_cast<char>(event.key() - Qt::Key_A + 1);
    const QString text = event.text();
    if (text.isEmpty() || text.front() == QChar(0x7f))
        return std::nullopt;
    return QStringToAnsi(text.left(1)).front();
}

// Leaving means another control of the same window took the focus on its own
// or by code; deactivating the window or opening a popup or box does not.
bool IsLeave(const QFocusEvent& event, const QWidget* left)
{
    switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return false;
    }
    const QWidget* next = QApplication::focusWidget();
    return next && next != left && next->window() == left->window();
}

} // namespace

bool ExitInProgress()
{
    return exitingControl != nullptr;
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    SetTabStop(true);
    setAcceptDrops(false);
    // A text the exit has not seen, typed or set by the program, is judged anew.
    connect(this, &QLineEdit::textChanged, this, [this] { exitDone_ = false; });
    // Text in the window text colour, and in the system's grey text colour
    // while disabled: a disabled field's value stays readable on silver.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Text, QColor(0, 0, 0));
    colours.setColor(QPalette::Inactive, QPalette::Text, QColor(0, 0, 0));
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    setPalette(colours);
}

void TEdit::ShowTextStart()
{
    setCursorPosition(0);
}

void TEdit::SetTabStop(bool tabStop)
{
    setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    // A key reaches the edit only when the user types into this window.
    ActivateWindowOf(this);
    const std::optional<char> typed = OnKeyPress ? TypedCharacter(*event) : std::nullopt;
    if (!typed)
        return QLineEdit::keyPressEvent(event);

    char key = *typed;
    if (!CallHandler([&] { OnKeyPress(key); }) || key == '\0') {
        event->accept();
        return;
    }
    if (key != *typed) {
        insert(AnsiToQString(std::string(1, key)));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::ResumeAfterExit()
{
    resuming_ = true;
    setFocus(Qt::OtherFocusReason);
    resuming_ = false;
    if (!hasFocus())
        return;
    if (selectionStartAtLeave_ < 0)
        setCursorPosition(caretAtLeave_);
    else if (caretAtLeave_ == selectionStartAtLeave_) // selected leftwards
        setSelection(selectionStartAtLeave_ + selectionLengthAtLeave_, -selectionLengthAtLeave_);
    else
        setSelection(selectionStartAtLeave_, selectionLengthAtLeave_);
    exitDone_ = true;
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (resuming_)
        return;
    // The window or a popup giving the focus back is no move: the field keeps
    // its caret and selection as they were.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        selectAll();
        break;
    default:
        break;
    }
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    caretAtLeave_ = cursorPosition();
    selectionStartAtLeave_ = selectionStart();
    selectionLengthAtLeave_ = selectedText().size();
    QLineEdit::focusOutEvent(event);
    if (!OnExit || ExitInProgress() || !IsLeave(*event, this))
        return;
    if (std::exchange(exitDone_, false))
        return;
    exitingControl = this;
    CallHandler([this] { OnExit(); });
    exitingControl = nullptr;
}

// Clicks are handled here, so that the window is activated before the focus
// moves: Qt would otherwise move it silently in an inactive window.
void TEdit::mousePressEvent(QMouseEvent* event)
{
    pressRefused_ = !TakeFocus(this, Qt::MouseFocusReason);
    if (pressRefused_) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressRefused_) {
        pressRefused_ = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the field that holds the focus offers its menu, with "Einfügen".
    if (!hasFocus()) {
        event->accept();
        return;
    }
    // Qt names a key beside each entry (Strg+V for "Einfügen"), but in the
    // program's fields those keys type control characters, which the key
    // filter refuses with a beep: the menu promises no key that beeps.
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions())
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
    menu->popup(event->globalPos());
}
