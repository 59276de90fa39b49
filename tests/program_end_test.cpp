// Ending the program through the real window: "Ende", the window's close
// button and the end of the desktop session. Store lines that the store file
// does not hold yet are not dropped unasked: the clerk is asked whether to
// save them first (Ja saves, Nein ends without, Abbrechen keeps the window),
// and where nobody may be asked they are saved.
#include "support/Caption.h"
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/WriteFaultTexts.h"

#include "platform/ui/PrintDialog.h"

#include <QDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString kQuestion = U("Die Eingabewerte im Zwischenspeicher sind noch nicht gesichert.\n\nSollen sie vor dem "
                            "Beenden in der Datei BNWZW.TMP gesichert werden? Bei \"Nein\" gehen sie verloren.");

// SmallCompany lists 07, 05 and 01. The store file at start holds fund 05.
const std::string kFileAtStart = "05;98000006;;;;2;;;;;;;;;;;;2;;;\r\n";
const std::string kLine07 = "07;87654321;1;;;;;;;;;;;;;;;1;;;";
// The same file once fund 07 is stored with 1 on line 1000 and saved.
const std::string kFileWith07 = "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n05;98000006;;;;2;;;;;;;;;;;;2;;;\r\n\r\n";

// Selects the fund, types the amount on line 1000 (or the Minijob-Zentrale's
// line 6000) and as the balance, and clicks the store button.
void StoreFund(FormDriver& run, const char* runningNumber, const char* amount)
{
    SelectFund(run, runningNumber);
    run.Type(amount);
    run.Click(ControlsOf(*run.Form).Edit16);
    ControlsOf(*run.Form).Edit16->selectAll();
    run.Type(amount);
    run.Click(ControlsOf(*run.Form).Button1);
}

enum class EndBy { EndeButton, CloseButton };

// "Ende" clicked, or the window closed as its title bar's close button does.
void End(FormDriver& run, EndBy by)
{
    if (by == EndBy::EndeButton)
        run.Click(ControlsOf(*run.Form).Button4);
    else
        run.Form->close();
    QApplication::processEvents();
}

const char* NameOf(EndBy by)
{
    return by == EndBy::EndeButton ? "Ende" : "close button";
}

bool WindowClosed(FormDriver& run)
{
    return WaitFor([&] { return !run.Form->isVisible(); });
}

void ExpectAskedOnce(const FormDriver& run)
{
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, kQuestion);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(run.Messages.Messages()[0].Question);
}

} // namespace

TEST(ProgramEnd, UnsavedStoreLinesAreAskedAboutAndTheAnswerDecides)
{
    struct Case {
        const char* what;
        QuestionAnswer answer;
        std::string fileAfter;
        bool closed;
    };
    const Case cases[] = {
        {"Ja", QuestionAnswer::Yes, kFileWith07, true},
        {"Nein", QuestionAnswer::No, kFileAtStart, true},
        {"Abbrechen", QuestionAnswer::Cancel, kFileAtStart, false}, // also Escape and the box's own close button
    };
    for (const EndBy by : {EndBy::EndeButton, EndBy::CloseButton}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(by)) + ", " + c.what);
            FormDriver run(SmallCompany(), kFileAtStart);
            StoreFund(run, "07", "1");
            ASSERT_EQ(MemoLines(ControlsOf(*run.Form).Memo3)[0], kLine07);
            ASSERT_TRUE(run.Messages.Messages().empty());
            run.Messages.AnswerQuestionsWith(c.answer);
            End(run, by);
            ExpectAskedOnce(run);
            EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), c.fileAfter);
            if (c.closed) {
                EXPECT_TRUE(WindowClosed(run));
                EXPECT_FALSE(run.Dir.Exists("BNWZW.LCK")) << "the folder is let go";
                continue;
            }
            EXPECT_TRUE(run.Form->isVisible());
            EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3)[0], kLine07) << "the window keeps what was stored";
            EXPECT_TRUE(run.Dir.Exists("BNWZW.LCK")) << "the folder stays held";
            // Still unsaved: asked again, and Ja now saves and ends.
            run.Messages.Clear();
            run.Messages.AnswerQuestionsWith(QuestionAnswer::Yes);
            End(run, by);
            ExpectAskedOnce(run);
            EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kFileWith07);
            EXPECT_TRUE(WindowClosed(run));
        }
    }
}

TEST(ProgramEnd, WithNothingUnsavedTheProgramEndsWithoutAQuestion)
{
    // The store file always holds the store list here: nothing stored, a line
    // stored again as it was, stored and saved, stored and transferred, or
    // stored away from and back to what was loaded.
    const std::string file05And01 = "05;98000006;;;;2;;;;;;;;;;;;2;;;\r\n01;11111111;3;;;;;;;;;;;;;;;3;;;\r\n";
    struct Case {
        const char* what;
        std::string fileAtStart; // "" for none
        std::function<void(FormDriver&)> work;
        std::string fileAfter;   // "" for none
    };
    const Case cases[] = {
        {"nothing stored, no store file", "", [](FormDriver&) {}, ""},
        {"nothing stored", kFileAtStart, [](FormDriver&) {}, kFileAtStart},
        {"a fund stored again with its amounts", file05And01, [](FormDriver& run) { StoreFund(run, "01", "3"); },
         file05And01},
        {"stored, then saved", kFileAtStart,
         [](FormDriver& run) {
             StoreFund(run, "07", "1");
             run.Click(ControlsOf(*run.Form).EndeButton);
         },
         kFileWith07},
        {"stored, then transferred", kFileAtStart,
         [](FormDriver& run) {
             StoreFund(run, "07", "1");
             PrintDialogRecorder cancelled;
             run.Click(ControlsOf(*run.Form).Button2);
             ASSERT_EQ(cancelled.Asked(), 1) << "the transfer ran";
         },
         kFileWith07},
        {"stored otherwise, then as loaded again", file05And01,
         [](FormDriver& run) {
             StoreFund(run, "01", "4");
             StoreFund(run, "01", "3");
         },
         file05And01},
    };
    for (const EndBy by : {EndBy::EndeButton, EndBy::CloseButton}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(by)) + ", " + c.what);
            FormDriver run(SmallCompany(), c.fileAtStart);
            c.work(run);
            run.Messages.AnswerQuestionsWith(QuestionAnswer::Cancel);
            End(run, by);
            EXPECT_TRUE(run.Messages.Messages().empty());
            EXPECT_TRUE(WindowClosed(run));
            if (c.fileAfter.empty())
                EXPECT_EQ(run.Dir.Listing(), "STAMMD");
            else
                EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), c.fileAfter);
        }
    }
}

TEST(ProgramEnd, StoringAfterASaveIsAskedAboutAgain)
{
    FormDriver run(SmallCompany(), kFileAtStart);
    StoreFund(run, "07", "1");
    run.Click(ControlsOf(*run.Form).EndeButton);
    StoreFund(run, "01", "6");
    run.Messages.AnswerQuestionsWith(QuestionAnswer::Yes);
    End(run, EndBy::EndeButton);
    ExpectAskedOnce(run);
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n05;98000006;;;;2;;;;;;;;;;;;2;;;\r\n"
                                         "01;11111111;6;;;;;;;;;;;;;;;6;;;\r\n");
    EXPECT_TRUE(WindowClosed(run));
}

TEST(ProgramEnd, LinesSetAsideAtStartDoNotCountAndAreKeptWhenJaSaves)
{
    // A line of no listed fund: named at start, kept in BNWZW.ALT by a save.
    const std::string file = kFileAtStart + "99;12345678;;;;;;;;;;;;;;;;;;;\r\n";
    {
        FormDriver run(SmallCompany(), file);
        ASSERT_EQ(run.Messages.Messages().size(), 1u) << "the notice on the line set aside";
        run.Messages.Clear();
        End(run, EndBy::EndeButton);
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_TRUE(WindowClosed(run));
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), file);
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.TMP STAMMD");
    }
    {
        FormDriver run(SmallCompany(), file);
        run.Messages.Clear();
        StoreFund(run, "07", "1");
        run.Messages.AnswerQuestionsWith(QuestionAnswer::Yes);
        End(run, EndBy::CloseButton);
        ExpectAskedOnce(run);
        EXPECT_TRUE(WindowClosed(run));
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kFileWith07);
        EXPECT_NE(run.Dir.Read("BNWZW.ALT").find(file), std::string::npos) << "the file as read is kept";
    }
}

TEST(ProgramEnd, ASaveThatFailsOnJaShowsItsMessageAndKeepsTheWindow)
{
    struct Fault {
        const char* what;
        const char* advice;
        // Turns the disk against the save while the program ends, and gives
        // back the store file as it was at start.
        std::function<void(FormDriver&, const std::function<void()>&)> during;
    };
    const Fault faults[] = {
        {"a folder in the way of the store file", kFolderInTheWayAdvice,
         [](FormDriver& run, const std::function<void()>& end) {
             ASSERT_TRUE(QFile::remove(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
             ASSERT_TRUE(QDir().mkdir(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
             end();
             EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD") << "the folder stays, nothing beside it";
             ASSERT_TRUE(QDir().rmdir(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
             run.Dir.Write("BNWZW.TMP", kFileAtStart);
         }},
        {"a read-only folder", kNoPermissionAdvice,
         [](FormDriver& run, const std::function<void()>& end) {
             ReadOnlyFolder readOnly(run.Dir.Path());
             end();
         }},
    };
    for (const EndBy by : {EndBy::EndeButton, EndBy::CloseButton}) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(NameOf(by)) + ", " + fault.what);
            if (std::string(fault.advice) == kNoPermissionAdvice && !ReadOnlyFolder::WhyUnavailable().empty())
                continue; // no such folder on this system
            FormDriver run(SmallCompany(), kFileAtStart);
            StoreFund(run, "07", "1");
            run.Messages.AnswerQuestionsWith(QuestionAnswer::Yes);
            fault.during(run, [&] { End(run, by); });
            ASSERT_EQ(run.Messages.Messages().size(), 2u);
            EXPECT_EQ(run.Messages.Messages()[0].Text, kQuestion);
            EXPECT_EQ(run.Messages.Messages()[1].Text,
                      WriteFaultMessage(run.Dir.File("BNWZW.TMP"), fault.advice));
            EXPECT_EQ(run.Messages.Messages()[1].Caption, kCaption);
            EXPECT_FALSE(run.Messages.Messages()[1].Question);
            EXPECT_TRUE(run.Form->isVisible());
            EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kFileAtStart);

            // The disk is back: asked again, and saved.
            run.Messages.Clear();
            End(run, by);
            ExpectAskedOnce(run);
            EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kFileWith07);
            EXPECT_TRUE(WindowClosed(run));
        }
    }
}

TEST(ProgramEnd, TheEndOfTheSessionAsksWhereItMayAndSavesWhereNobodyMayBeAsked)
{
    struct Case {
        const char* what;
        bool mayAsk;
        QuestionAnswer answer;   // where asked
        bool asked;
        bool sessionMayEnd;
        std::string fileAfter;
    };
    const Case cases[] = {
        {"nobody may be asked", false, QuestionAnswer::Cancel, false, true, kFileWith07},
        {"Ja", true, QuestionAnswer::Yes, true, true, kFileWith07},
        {"Nein", true, QuestionAnswer::No, true, true, kFileAtStart},
        {"Abbrechen", true, QuestionAnswer::Cancel, true, false, kFileAtStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormDriver run(SmallCompany(), kFileAtStart);
        StoreFund(run, "07", "1");
        run.Messages.AnswerQuestionsWith(c.answer);
        EXPECT_EQ(run.Form->SessionEnds(c.mayAsk), c.sessionMayEnd);
        QApplication::processEvents();
        if (c.asked)
            ExpectAskedOnce(run);
        else
            EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), c.fileAfter);
        EXPECT_TRUE(run.Form->isVisible()) << "the session manager ends the program, not the question";

        // The windows are closed as the session goes: what was decided is
        // not asked again.
        run.Messages.Clear();
        End(run, EndBy::CloseButton);
        if (c.sessionMayEnd) {
            EXPECT_TRUE(run.Messages.Messages().empty());
            EXPECT_TRUE(WindowClosed(run));
        } else {
            ExpectAskedOnce(run); // Abbrechen again: the window stays
            EXPECT_TRUE(run.Form->isVisible());
        }
    }
}

TEST(ProgramEnd, TheEndOfTheSessionWithNothingUnsavedWritesNothing)
{
    for (const bool mayAsk : {false, true}) {
        SCOPED_TRACE(mayAsk ? "may ask" : "may not ask");
        FormDriver run(SmallCompany());
        EXPECT_TRUE(run.Form->SessionEnds(mayAsk));
        QApplication::processEvents();
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK STAMMD");
    }
}

TEST(ProgramEnd, ASaveThatFailsAsTheSessionEndsUnaskedIsShownAfterwards)
{
    FormDriver run(SmallCompany(), kFileAtStart);
    StoreFund(run, "07", "1");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
    EXPECT_TRUE(run.Form->SessionEnds(false));
    EXPECT_TRUE(run.Messages.Messages().empty()) << "no box while the session manager waits";
    QApplication::processEvents();
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(run.Dir.File("BNWZW.TMP"), kFolderInTheWayAdvice));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(run.Form->isVisible());
    EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3)[0], kLine07);
}
