// Loaded into the program itself (LD_PRELOAD) by the start-up benchmark, so
// that the start measured is the program's own: its main, its application
// object, its window icon. Nothing of the program is changed: when Qt's
// application object is created, the probe watches for the first window to be
// exposed; once that expose has been handled (the window painted), it reports
// as the benchmark's own children do and ends the event loop, after which the
// program's main returns as after "Ende".
#include "bench/ChildReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace {

class StartProbe final : public QObject {
public:
    explicit StartProbe(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || reported_)
            return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        reported_ = true;
        // Queued: runs once the expose, and the paint it brings, is done.
        QMetaObject::invokeMethod(
            this,
            [] {
                Report({kShown});
                Report(std::to_string(PeakResidentKiB()));
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool reported_ = false;
};

void InstallStartProbe()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new StartProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallStartProbe)
