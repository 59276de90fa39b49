#include "platform/TMemo.h"

#include "platform/WindowActivation.h"

#include <QMouseEvent>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The program changes the lines; a read-only view keeps no undo history of that.
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::NoFocus);
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !hasFocus() && !TakeFocusByClick(this)) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}
