// The exception boundary of the event loop: an exception raised in a handler
// is shown in the error box and the next event is processed.
#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/TButton.h"
#include "support/Recorders.h"
#include "support/ShownBox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

TEST(ExceptionBoundary, RealErrorBoxHasTheApplicationTitleAnErrorIconAndOneOkButton)
{
    const ShownBox box = OkTheBoxShownBy([] { ShowException(U("Der Drucker antwortet nicht")); });
    EXPECT_EQ(box.Title, U("Saldivo"));
    EXPECT_EQ(box.Text, U("Der Drucker antwortet nicht."));
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(box.Buttons, 1);
}

TEST(ExceptionBoundary, AppendsAPointAfterALetterOrDigitOnly)
{
    EXPECT_EQ(ExceptionMessageText(U("Datei nicht gefunden")), U("Datei nicht gefunden."));
    EXPECT_EQ(ExceptionMessageText(U("Fehler 5")), U("Fehler 5."));
    EXPECT_EQ(ExceptionMessageText(U("Schon da.")), U("Schon da."));
    EXPECT_EQ(ExceptionMessageText(U("Achtung!")), U("Achtung!"));
    EXPECT_EQ(ExceptionMessageText(U("")), U(""));
}

namespace {

// Raises on every user event what raise throws.
class ThrowingObject : public QObject {
public:
    explicit ThrowingObject(std::function<void()> raise = [] { throw std::runtime_error(Ansi("Ungültiger Wert")); })
        : raise_(std::move(raise))
    {
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            raise_();
        return QObject::event(e);
    }

private:
    std::function<void()> raise_;
};

} // namespace

TEST(ExceptionBoundary, AnExceptionInAHandlerIsShownAndTheLoopGoesOn)
{
    ExceptionRecorder errors;
    ThrowingObject object;
    QEvent first(QEvent::User);
    QApplication::sendEvent(&object, &first);
    QEvent second(QEvent::User);
    QApplication::sendEvent(&object, &second);
    ASSERT_EQ(errors.Texts().size(), 2u);
    EXPECT_EQ(errors.Texts()[0], U("Ungültiger Wert."));
}

TEST(ExceptionBoundary, AHandlerThatThrowsOnAClickIsShownAndTheNextClickWorks)
{
    ExceptionRecorder errors;
    QWidget window;
    window.resize(200, 50);
    TButton button(QStringLiteral("Drucken"), &window);
    button.setGeometry(10, 10, 100, 25);
    int clicks = 0;
    button.OnClick = [&] {
        ++clicks;
        throw std::runtime_error(Ansi("Der Drucker antwortet nicht"));
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(errors.Texts().size(), 2u);
    EXPECT_EQ(errors.Texts()[0], U("Der Drucker antwortet nicht."));
    EXPECT_FALSE(button.isDown());
}

TEST(ExceptionBoundary, AHandlerShowsWhatItRaisedOrSaysTheErrorIsUnknown)
{
    struct Case {
        std::function<void()> Handler;
        QString Shown;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error(Ansi("Die Datei Bäckerei fehlt")); }, U("Die Datei Bäckerei fehlt.")},
        {[] { throw std::bad_alloc(); }, U("std::bad_alloc.")},
        {[] { throw 42; }, U("Unbekannter Fehler.")},
        {[] { throw QString(); }, U("Unbekannter Fehler.")},
    };
    for (const Case& c : cases) {
        ExceptionRecorder errors;
        EXPECT_FALSE(CallHandler(c.Handler));
        EXPECT_EQ(errors.Texts(), std::vector<QString>{c.Shown});
    }
}

TEST(ExceptionBoundary, AnEventThatRaisesNoStdExceptionIsShownAsUnknown)
{
    ExceptionRecorder errors;
    ThrowingObject object([] { throw 42; });
    QEvent event(QEvent::User);
    QApplication::sendEvent(&object, &event);
    EXPECT_EQ(errors.Texts(), std::vector<QString>{U("Unbekannter Fehler.")});
}
