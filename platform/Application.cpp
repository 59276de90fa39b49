#include "platform/Application.h"

#include "platform/AnsiText.h"
#include "platform/MessageBox.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

namespace {

std::function<void(const QString&)>& Handler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

// The last resort: the controls catch what their handlers raise, so only an
// exception from elsewhere in an event (a paint, a timer) ends up here.
bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // Exception messages are the program's own shown text: cp1252, with
        // the names of files as they are.
        ShowException(ShownTextToQString(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

QString ExceptionMessageText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowException(const QString& message)
{
    const QString text = ExceptionMessageText(message);
    if (Handler()) {
        Handler()(text);
        return;
    }
    ShowPlainTextBox(BoxIcon::Error, QString::fromLatin1(ApplicationTitle), text);
}

void SetExceptionHandler(std::function<void(const QString& text)> handler)
{
    Handler() = std::move(handler);
}
