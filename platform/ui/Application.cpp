#include "platform/ui/Application.h"

#include "platform/core/AnsiText.h"
#include "platform/core/ShownError.h"
#include "platform/ui/MessageBox.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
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
    } catch (...) {
        ShowException(CurrentExceptionMessage());
    }
    return false;
}

QString CurrentExceptionMessage()
{
    try {
        throw;
    } catch (const ShownError& e) {
        return ShownText(e.Text());
    } catch (const std::exception& e) {
        // Another library's text, such as "std::bad_alloc".
        return ShownText(AnsiToQString(e.what()));
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

QString ExceptionMessageText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

namespace {

std::size_t exceptionsShown = 0;

} // namespace

void ShowException(const QString& message)
{
    ++exceptionsShown;
    const QString text = ExceptionMessageText(message);
    try {
        if (Handler())
            Handler()(text);
        else
            ShowPlainTextBox(BoxIcon::Error, QString::fromLatin1(ApplicationTitle), text);
    } catch (...) {
        // Memory exhausted while the box is built, say: the clerk who started
        // the program from a console still learns why it ends.
        const QByteArray line = QByteArray(ApplicationTitle) + ": " + text.toLocal8Bit() + '\n';
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
    }
}

std::size_t ExceptionsShown()
{
    return exceptionsShown;
}

void SetExceptionHandler(std::function<void(const QString& text)> handler)
{
    Handler() = std::move(handler);
}
