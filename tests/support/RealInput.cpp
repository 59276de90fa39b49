#include "support/RealInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace {

void Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        throw std::runtime_error("xdotool " + arguments.join(QLatin1Char(' ')).toStdString() + " failed");
    // The events are queued at the X server; let them arrive and be handled.
    QTest::qWait(150);
}

} // namespace

std::string RealInputUnavailable()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return "not on an X server (platform " + QGuiApplication::platformName().toStdString() + ")";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return "xdotool is not installed";
    return {};
}

void RealKeys(const std::string& keys)
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
    arguments << QString::fromStdString(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Xdotool(arguments);
}

void RealType(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void RealClick(QWidget* widget, int button)
{
    RealClick(widget, widget->rect(), button);
}

void RealClick(QWidget* widget, const QRect& area, int button)
{
    const QPoint middle = widget->mapToGlobal(area.center());
    Xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
             QStringLiteral("click"), QString::number(button)});
}

void RealDrag(QWidget* from, const QRect& area, QWidget* to)
{
    const QPoint start = from->mapToGlobal(area.center());
    const QPoint end = to->mapToGlobal(to->rect().center());
    const auto at = [](QPoint p) { return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("sleep"), QStringLiteral("0.2")}; };
    QStringList arguments = at(start);
    arguments << QStringLiteral("mousedown") << QStringLiteral("1");
    // Past the distance at which a drag begins, then on to the target.
    arguments << at(start + QPoint(20, 0)) << at(end - QPoint(5, 0)) << at(end);
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    // Not waited for here: once the drag has begun, Qt follows the pointer in
    // an event loop of its own until the button is let go.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    QElapsedTimer waited;
    waited.start();
    while (xdotool.state() != QProcess::NotRunning && waited.elapsed() < 10000)
        QTest::qWait(50);
    if (xdotool.state() != QProcess::NotRunning || xdotool.exitCode() != 0)
        throw std::runtime_error("xdotool " + arguments.join(QLatin1Char(' ')).toStdString() + " failed");
    QTest::qWait(300);
}

void ParkPointer()
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1279"), QStringLiteral("1023")});
}

void AnswerNextModalWith(const std::string& keys, std::function<void(QWidget* modal)> look)
{
    auto* timer = new QTimer(qApp);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, keys, look = std::move(look)] {
        // Keys reach the modal once the X server has given it the input focus.
        QWidget* modal = QApplication::activeModalWidget();
        const bool timedOut = waited->elapsed() > 10000;
        if (!(modal && modal->isActiveWindow()) && !timedOut)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (!modal)
            return;
        if (look)
            look(modal);
        RealKeys(keys);
    });
    timer->start(50);
}
