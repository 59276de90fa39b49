#include "platform/ui/TButton.h"

#include "platform/ui/HandlerCall.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/WindowActivation.h"

#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

// Back to the control the key was pressed in, after its exit let it go.
void GiveFocusBack(QWidget* control)
{
    if (auto* edit = qobject_cast<TEdit*>(control))
        edit->ResumeAfterExit();
    else
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace

TButton::TButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            CallHandler(OnClick);
    });
}

void TButton::SetClickKey(const QKeySequence& key, const QString& description)
{
    // Qt offers the key only while the button is visible and enabled.
    setShortcut(key);
    setAccessibleDescription(description);
}

bool TButton::event(QEvent* event)
{
    // Qt would click without the exit of the control that holds the focus.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->key() == shortcut()) {
        ClickByKey();
        return true;
    }
    return QPushButton::event(event);
}

void TButton::ClickByKey()
{
    const QPointer<QWidget> held = QApplication::focusWidget();
    if (!held || held == this || held->window() != window()) {
        click();
        return;
    }
    // The button holds the focus for a moment: the control is left as a click
    // would leave it, and its exit runs as on every leave, with its effects.
    TakeFocus(this, Qt::ShortcutFocusReason);
    QWidget* const now = QApplication::focusWidget();
    if (now == held)
        return; // the exit refused and kept the focus in its control
    if (now == this && held)
        GiveFocusBack(held);
    click();
}

void TButton::mousePressEvent(QMouseEvent* event)
{
    if (TakeFocusOnPress(this, event))
        QPushButton::mousePressEvent(event);
}
