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
        // Exception messages are the program's own shown text: cp1252, with
        // the names of files as they are.
        ShowException(ShownTextToQString(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}
