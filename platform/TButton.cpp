#include "platform/TButton.h"

#include "platform/HandlerCall.h"
#include "platform/WindowActivation.h"

#include <QMouseEvent>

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

void TButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !hasFocus() && !TakeFocusByClick(this)) {
        event->accept(); // the field being left refused: no press, so no click
        return;
    }
    QPushButton::mousePressEvent(event);
}
