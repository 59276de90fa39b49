#include "platform/ui/Accessibility.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

constexpr const char* FrameProperty = "saldivoReportsAsFrame";

// Asked with each class name of the object, the most derived first: the
// window's own class answers before Qt's answer for a plain widget.
QAccessibleInterface* FrameInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(FrameProperty).toBool())
        return nullptr;
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// The handler Qt had before ours: none, which hands events to the platform's
// bridge to the screen readers (AT-SPI, UI Automation).
QAccessible::UpdateHandler qtHandler = nullptr;
bool focusReportPending = false;

void Forward(QAccessibleEvent* event)
{
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(qtHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ours);
}

void ReportSettledFocus()
{
    focusReportPending = false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return; // the window was deactivated meanwhile: nothing has the focus to tell of
    QAccessibleEvent event(focus, QAccessible::Focus);
    Forward(&event);
}

// A widget's focus event waits until the events of the moment are handled;
// then the control holding the focus is named, once. Focus within a widget
// (an entry of a menu or list) is that widget's own business and passes.
void HoldFocusUntilSettled(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() != QAccessible::Focus || event->child() >= 0 || !object || !object->isWidgetType()) {
        Forward(event);
        return;
    }
    if (focusReportPending)
        return;
    focusReportPending = true;
    QMetaObject::invokeMethod(qApp, &ReportSettledFocus, Qt::QueuedConnection);
}

} // namespace

void ReportAsFrame(QWidget* window)
{
    static const bool installed = [] {
        QAccessible::installFactory(FrameInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(FrameProperty, true);
}

void ReportFocusWhereItSettles()
{
    static const bool installed = [] {
        qtHandler = QAccessible::installUpdateHandler(HoldFocusUntilSettled);
        return true;
    }();
    (void)installed;
}
