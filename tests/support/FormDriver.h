#pragma once
// Starts the real window on a master data file in a fresh folder, as the host
// does, and drives it as a person would: keys and mouse clicks.

#include "app/TForm1.h"
#include "support/MasterDataBuilder.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

#include <QTest>
#include <memory>
#include <string>

// The token the build expects (its setting SALDIVO_LAUNCH_TOKEN).
std::string LaunchToken();

// Waits, processing events, until the condition holds or about 5 seconds pass.
bool WaitFor(const std::function<bool()>& condition);

class FormDriver {
public:
    // Writes the master data to <folder>/STAMMD and starts the window with it
    // and the right token. The messages shown during start-up are recorded.
    explicit FormDriver(const MasterDataBuilder& masterData, const std::string& storeFileBytes = {});
    // Starts with arbitrary launch arguments.
    explicit FormDriver(QStringList arguments);
    ~FormDriver();

    TempDir Dir;
    MessageRecorder Messages;
    BeepCounter Beeps;
    std::unique_ptr<TForm1> Form;

    std::string MasterFile() const { return Dir.File("STAMMD"); }

    // Typing goes to the widget that has the focus, like a keyboard does.
    void Type(const QString& text);
    void Type(const char* utf8) { Type(QString::fromUtf8(utf8)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Click(QWidget* widget);
    // A field of the window by its name in the form ("Edit33").
    QLineEdit* Field(const std::string& name) const;
    QWidget* Focused() const;
    // The objectName of the focused widget, "" when none: readable failures.
    std::string FocusedName() const;

private:
    void Start(QStringList arguments);
};
