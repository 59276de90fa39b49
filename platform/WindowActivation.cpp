#include "platform/WindowActivation.h"

#include <QApplication>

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

bool TakeFocusByClick(QWidget* control)
{
    ActivateWindowOf(control);
    control->setFocus(Qt::MouseFocusReason);
    return control->hasFocus();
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
