#include "platform/TButton.h"

#include "platform/HandlerCall.h"
#include "platform/WindowActivation.h"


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
    if (TakeFocusOnPress(this, event))
        QPushButton::mousePressEvent(event);
}
