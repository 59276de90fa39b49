#pragma once
// A push button that carries the original's OnClick. It is no Tab stop but
// takes the focus when clicked, so the control being left runs its exit
// first; when that exit refuses and keeps the focus, the click does nothing.
// A click acts whether or not the window was active.
//
// A key (Alt plus a letter) acts as a click without taking the focus, as an
// accelerator does: the control that holds the focus runs its exit first,
// exactly as if it were left, and a refused exit keeps the button from acting.
// Then the focus is where the exit and the button's handler leave it, in the
// same field as before unless they send it on, never on the button, so that
// typing goes on where it was. The caption shows no mark for the key, so the
// form looks as it was designed; the key is the button's accessible
// description.

#include <QKeySequence>
#include <QPushButton>
#include <functional>

class TButton : public QPushButton {
    Q_OBJECT

public:
    TButton(const QString& caption, QWidget* parent);

    std::function<void()> OnClick;

    // key: a key combination; description: how it is named to the user.
    void SetClickKey(const QKeySequence& key, const QString& description);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ClickByKey();
};
