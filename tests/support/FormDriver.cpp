#include "support/FormDriver.h"

#include "app/BuildSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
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

// The widget a key goes to: the focused one, else the active window, as a
// keyboard does. With neither, Qt's test functions would take the call for a
// broken test program and end the program with a failed assertion (under Wine
// without a word), the tests after it unrun: a test failure says it instead.
// It happens when another program's window took the desktop's activation.
static QWidget* KeyTarget(const FormDriver& run)
{
    if (QWidget* focused = run.Focused())
        return focused;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    ADD_FAILURE() << "the key goes nowhere: no window of the test is active (another program's window has the "
                     "activation)";
    return nullptr;
}

void FormDriver::Type(const QString& text)
{
    if (QWidget* target = KeyTarget(*this))
        QTest::keyClicks(target, text);
}

void FormDriver::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* target = KeyTarget(*this))
        QTest::keyClick(target, key, modifiers);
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
