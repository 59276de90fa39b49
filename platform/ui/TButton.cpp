#include "platform/ui/TButton.h"

#include "platform/ui/HandlerCall.h"
#include "platform/ui/WindowActivation.h"

#include <QShortcutEvent>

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
    // Qt would click without the focus, and so without the exit of the
    // control being left.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->key() == shortcut()) {
        if (TakeFocus(this, Qt::ShortcutFocusReason))
            click();
        return true;
    }
    return QPushButton::event(event);
}

void TButton::mousePressEvent(QMouseEvent* event)
{
    if (TakeFocusOnPress(this, event))
        QPushButton::mousePressEvent(event);
}
