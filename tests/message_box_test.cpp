// The message box and the question box as they really show: caption,
// buttons, icon and the answer each way of closing gives.
#include "platform/core/AnsiText.h"
#include "platform/ui/MessageBox.h"
#include "support/Caption.h"
#include "support/Recorders.h"
#include "support/ShownBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

TEST(MessageBox, RealBoxHasTheCaptionOneOkButtonAndNoIcon)
{
    const ShownBox box = OkTheBoxShownBy([] { ShowMessage(U("Die lfd. Nummer 1 ist falsch, wird gelöscht.")); });
    EXPECT_EQ(box.Title, kCaption);
    EXPECT_EQ(box.Text, U("Die lfd. Nummer 1 ist falsch, wird gelöscht."));
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.Buttons, 1);
}

namespace {

// What a real question box showed, and the answer it gave to `answer`,
// which acts on the box from inside its event loop as the clerk would.
struct AskedQuestion {
    ShownBox Box;
    QStringList ButtonTexts; // in alphabetical order: the platform orders them
    QString DefaultButton;
    QuestionAnswer Answer = QuestionAnswer::Yes;
};

AskedQuestion AnswerTheQuestion(const std::function<void(QMessageBox&)>& answer)
{
    AskedQuestion asked;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        asked.Box = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
        for (QAbstractButton* button : box->buttons())
            asked.ButtonTexts << button->text();
        asked.ButtonTexts.sort();
        asked.DefaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        answer(*box);
        // A way of answering that does not close the box fails the test
        // instead of holding it up.
        QTimer::singleShot(5000, [open = QPointer<QMessageBox>(box)] {
            if (open) {
                ADD_FAILURE() << "the box stayed open";
                open->reject();
            }
        });
    });
    asked.Answer = AskQuestion(U("Sollen die Werte gesichert werden? <b>Ja</b> & \"Nein\""));
    EXPECT_TRUE(seen) << "no box came";
    return asked;
}

} // namespace

TEST(MessageBox, RealQuestionHasTheCaptionJaNeinAbbrechenAndNoIcon)
{
    const AskedQuestion asked = AnswerTheQuestion([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(asked.Box.Title, kCaption);
    EXPECT_EQ(asked.Box.Text, U("Sollen die Werte gesichert werden? <b>Ja</b> & \"Nein\""));
    EXPECT_EQ(asked.Box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(asked.Box.Buttons, 3);
    // Qt's German texts; "J" and "N" are the buttons' keys.
    EXPECT_EQ(asked.ButtonTexts, (QStringList{U("&Ja"), U("&Nein"), U("Abbrechen")}));
    EXPECT_EQ(asked.DefaultButton, U("&Ja"));
    EXPECT_EQ(asked.Answer, QuestionAnswer::Yes) << "Enter answers Ja";
}

TEST(MessageBox, EachWayOfClosingTheQuestionGivesItsAnswer)
{
    struct Case {
        const char* how;
        std::function<void(QMessageBox&)> answer;
        QuestionAnswer expected;
    };
    const Case cases[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, QuestionAnswer::Cancel},
        {"the box's own close button", [](QMessageBox& box) { box.close(); }, QuestionAnswer::Cancel},
        {"a click on Nein", [](QMessageBox& box) { box.button(QMessageBox::No)->click(); }, QuestionAnswer::No},
        {"a click on Abbrechen", [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); },
         QuestionAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(AnswerTheQuestion(c.answer).Answer, c.expected);
    }
}
