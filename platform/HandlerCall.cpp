#include "platform/HandlerCall.h"

#include "platform/AnsiText.h"
#include "platform/Application.h"

#include <exception>

bool CallHandler(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        // The program's own texts, exception messages included, are cp1252.
        ShowException(AnsiToQString(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}
