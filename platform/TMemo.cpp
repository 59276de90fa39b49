#include "platform/TMemo.h"

#include "platform/WindowActivation.h"

#include <QMouseEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // The program changes the lines; a read-only view keeps no undo history of that.
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    // A narrow margin, so that lines of the layout's 13 pixels fill the
    // memos as they were designed (six help lines in 89 pixels).
    document()->setDocumentMargin(2);
}

void TMemo::SetLineHeight(int pixels)
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(pixels, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(format);
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !hasFocus() && !TakeFocusByClick(this)) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}
