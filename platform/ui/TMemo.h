#pragma once
// A read-only list of text lines as the original's memos show them. No Tab
// stop, but a click gives it the focus, and so leaves the control before.

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

    // Every line of the current text this many pixels high, as the layout
    // was designed; the margins are those of the original's memos.
    void SetLineHeight(int pixels);

    // Replaces the text of line `index` (from 0) and repaints only that line,
    // and the scroll bars when the widest line changed.
    void ReplaceLine(int index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
