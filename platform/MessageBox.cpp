#include "platform/MessageBox.h"

#include "platform/AnsiText.h"
#include "platform/WindowActivation.h"

#include <QMessageBox>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

void ShowRealMessageBox(const QString& text, const QString& caption)
{
    ModalScope modal;
    // Qt shows the program's name for an empty title; a blank shows nothing.
    QMessageBox box(QMessageBox::NoIcon, caption.isEmpty() ? QStringLiteral(" ") : caption, {}, QMessageBox::Ok,
                    modal.Owner());
    box.setTextFormat(Qt::PlainText); // texts from the data show as they stand
    box.setText(text);
    box.exec();
}

} // namespace

void ShowMessage(const std::string& text, const std::string& caption)
{
    const QString shownText = AnsiToQString(text);
    const QString shownCaption = AnsiToQString(caption);
    if (Handler())
        Handler()(shownText, shownCaption);
    else
        ShowRealMessageBox(shownText, shownCaption);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}
