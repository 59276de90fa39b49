#pragma once
// A push button that carries the original's OnClick. It is no Tab stop but
// takes the focus when clicked, so the control being left runs its exit
// first; when that exit refuses and keeps the focus, the click does nothing.
// A click acts whether or not the window was active.
//
// A key (Alt plus a letter) acts exactly as a click: the button takes the
// focus, so the control being left runs its exit first, and a refused exit
// keeps the button from acting. The caption shows no mark for it, so the form
// looks as it was designed; the key is the button's accessible description.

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
};
