#include "platform/ui/Accessibility.h"

#include <QAccessibleWidget>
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
