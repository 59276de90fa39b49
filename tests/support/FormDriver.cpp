#include "support/FormDriver.h"

#include "app/BuildSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <stdexcept>

std::string LaunchToken()
{
    return LaunchTokenSetting;
}

bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 5000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

FormDriver::FormDriver(const MasterDataBuilder& masterData, const std::string& storeFileBytes)
{
    masterData.WriteTo(MasterFile());
    if (!storeFileBytes.empty())
        Dir.Write("BNWZW.TMP", storeFileBytes);
    Start({QString::fromStdString(MasterFile()), QString::fromStdString(LaunchToken())});
}

FormDriver::FormDriver(QStringList arguments)
{
    Start(std::move(arguments));
}

FormDriver::~FormDriver()
{
    Form.reset();
    QApplication::processEvents();
}

void FormDriver::Start(QStringList arguments)
{
    Form = std::make_unique<TForm1>(std::move(arguments));
    Form->show();
    if (Form->StartupRefused())
        return;
    // Offscreen windows are not always activated on their own; focus events
    // (and with them the fields' exits) only flow in the active window.
    QApplication::setActiveWindow(Form.get());
    if (!QTest::qWaitForWindowActive(Form.get(), 2000))
        QApplication::setActiveWindow(Form.get());
    ControlsOf(*Form).Edit50->setFocus();
    QApplication::processEvents();
}

void FormDriver::Type(const QString& text)
{
    QTest::keyClicks(Focused(), text);
}

void FormDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(Focused(), key, modifiers);
}

void FormDriver::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QApplication::processEvents();
}

QLineEdit* FormDriver::Field(const std::string& name) const
{
    auto* field = Form->findChild<QLineEdit*>(QString::fromStdString(name));
    if (!field)
        throw std::runtime_error("no field " + name);
    return field;
}

QWidget* FormDriver::Focused() const
{
    return QApplication::focusWidget();
}

std::string FormDriver::FocusedName() const
{
    QWidget* w = Focused();
    return w ? w->objectName().toStdString() : std::string();
}
