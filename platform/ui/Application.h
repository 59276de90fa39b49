#pragma once
// The application object. Exceptions never cross the event loop: one raised
// in an event handler is shown in the standard error box and the next event
// is processed, as the platform the tool was designed for does.

#include <QApplication>
#include <QString>
#include <cstddef>
#include <functional>

class Application : public QApplication {
public:
    // Loads Qt's German texts, so the print dialog and the buttons of the
    // standard boxes speak German like the rest of the program.
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The text of the standard error box: the message, with a "." appended when
// its last character sorts after "." (a letter or a digit does).
QString ExceptionMessageText(const QString& message);

// The application title, the caption of the standard error box. Not Qt's
// display name, which Qt would add to every window title on Linux.
inline constexpr const char* ApplicationTitle = "Saldivo";

// Shows an exception's message in the standard error box (an error icon, the
// application title as caption). Tests answer it through the seam.
// Where not even the box can be shown, standard error carries the text.
void ShowException(const QString& message);

// The message of the exception being handled, for the standard error box: an
// exception's own text (a ShownError's as it stands, another's as cp1252),
// or "Unbekannter Fehler" for anything that carries none.
// Only to be called inside a catch block.
QString CurrentExceptionMessage();
// How many exceptions ShowException has shown so far: a caller sees whether
// one was raised, and caught, in what it did.
std::size_t ExceptionsShown();
void SetExceptionHandler(std::function<void(const QString& text)> handler);
