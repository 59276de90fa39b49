#include "platform/ui/WindowActivation.h"

#include <QApplication>
#include <QMouseEvent>

void ActivateWindowOf(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible() || QApplication::activeWindow() == window)
        return;
    // The request reaches the windowing system (on X11 without a window
    // manager it sets the input focus); the program's own state follows at
    // once, so a focus change right after this is an exit like any other.
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

bool TakeFocus(QWidget* control, Qt::FocusReason reason)
{
    if (control->hasFocus())
        return true;
    ActivateWindowOf(control);
    control->setFocus(reason);
    return control->hasFocus();
}

bool TakeFocusOnPress(QWidget* control, QMouseEvent* press)
{
    if (press->button() != Qt::LeftButton || TakeFocus(control, Qt::MouseFocusReason))
        return true;
    press->accept();
    return false;
}

QWidget* OwnerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() == Qt::Window)
            return widget;
    }
    return nullptr;
}

ModalScope::ModalScope()
    : owner_(OwnerWindow())
{
}

ModalScope::~ModalScope()
{
    // A window closed meanwhile stays closed.
    if (owner_ && owner_->isVisible())
        ActivateWindowOf(owner_);
}
