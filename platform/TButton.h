#pragma once
// A push button that carries the original's OnClick. It is no Tab stop but
// takes the focus when clicked, so the control being left runs its exit
// first; when that exit refuses and keeps the focus, the click does nothing.
// A click acts whether or not the window was active.

#include <QPushButton>
#include <functional>

class TButton : public QPushButton {
    Q_OBJECT

public:
    TButton(const QString& caption, QWidget* parent);

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
