// Loaded into the program itself (LD_PRELOAD) by the start-up benchmark, so
// that the start measured is the program's own: its main, its application
// object, its window icon. Nothing of the program is changed: when Qt's
// application object is created, the probe watches for the first window to be
// exposed; once that expose has been handled (the window painted), it reports
// as the benchmark's own children do (in the counting pass it files the count
// of instructions up to there) and ends the program as after "Ende".
//
// The first window may be a box the start shows before the main loop runs
// (the notice of store lines not taken): ending the event loop then would end
// only the box's, and the start would go on into a main loop that nothing
// ends, holding the data folder's lock. The probe answers such a box as the
// Escape key would, and ends the main loop once that runs, so that the
// program's main returns and releases the lock.
#include "bench/ChildReport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

void EndProgram()
{
    if (QWindow* box = QGuiApplication::modalWindow())
        box->close();
    else if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(0);
        return;
    }
    // A box is closing, or the main loop has not begun: once more when it has.
    QTimer::singleShot(0, QCoreApplication::instance(), EndProgram);
}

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
                FileCountOfStart();
                Report({kShown});
                Report(std::to_string(PeakResidentKiB()));
                EndProgram();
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
