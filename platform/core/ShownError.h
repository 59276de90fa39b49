#pragma once
// An error whose message is for the user: the standard error box shows its
// text as it stands (CurrentExceptionMessage).

#include <QString>
#include <stdexcept>

class ShownError : public std::runtime_error {
public:
    explicit ShownError(const QString& text)
        : std::runtime_error(text.toStdString())
        , text_(text)
    {
    }

    const QString& Text() const { return text_; }

private:
    QString text_;
};
