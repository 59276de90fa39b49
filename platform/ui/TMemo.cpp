#include "platform/ui/TMemo.h"

#include "platform/ui/WindowActivation.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QtMath>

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

void TMemo::SetText(const QString& text)
{
    // Hidden, the memo leaves its text to be laid out when it is shown again.
    const bool shown = isVisible();
    if (shown)
        hide();
    setPlainText(text);
    if (shown)
        show();
}

void TMemo::ReplaceLine(int index, const QString& text)
{
    const QTextBlock line = document()->findBlockByNumber(index);
    if (!line.isValid())
        return;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QSizeF sizeBefore = layout->documentSize();
    const qreal heightBefore = blockBoundingRect(line).height();
    {
        // Qt's plain text view judges what an edit touched by where it ends
        // once done: replacing a line's text ends past that line, and the view
        // would repaint every visible line. Its layout still lays the line out
        // anew; only the repaint it asks for is left to this function.
        const QSignalBlocker quiet(layout);
        QTextCursor row(line);
        row.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        row.insertText(text);
    }
    const QRectF area = blockBoundingGeometry(line).translated(contentOffset());
    if (area.height() != heightBefore) // the lines below moved (a wrapped line)
        viewport()->update();
    else
        viewport()->update(QRect(0, qFloor(area.top()), viewport()->width(), qCeil(area.height()) + 1));
    if (layout->documentSize() != sizeBefore)
        Q_EMIT layout->documentSizeChanged(layout->documentSize()); // the scroll bars follow
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    if (TakeFocusOnPress(this, event))
        QPlainTextEdit::mousePressEvent(event);
}
