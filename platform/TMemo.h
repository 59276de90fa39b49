#pragma once
// A read-only list of text lines as the original's memos show them. No Tab
// stop, but a click gives it the focus, and so leaves the control before.

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
