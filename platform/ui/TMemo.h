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

    // Replaces the whole text, as setPlainText does, laying it out once. A
    // memo already shown (the window's lists are filled as the window is
    // shown) lays its text out as it goes in, then once more for the view;
    // hidden meanwhile, it lays out only what it shows, once, when it is
    // shown again: as a memo filled before it was first shown.
    void SetText(const QString& text);

    // Replaces the text of line `index` (from 0) and repaints only that line,
    // and the scroll bars when the widest line changed.
    void ReplaceLine(int index, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
