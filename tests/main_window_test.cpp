// The form description: where every control stands, what it says, whether
// the user can type into it or reach it with Tab.
#include "entry/ContributionLines.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "support/FormDriver.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractTextDocumentLayout>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

MasterDataBuilder Company()
{
    MasterDataBuilder m;
    m.Fund(0, "01", "AOK", "AOK Bayern", "87880235");
    return m;
}

QWidget* Child(const TForm1& form, const char* name)
{
    return form.findChild<QWidget*>(QString::fromLatin1(name));
}

} // namespace

TEST(FormDescription, ControlsStandWhereTheLayoutPutsThem)
{
    FormDriver run(Company());
    struct Case {
        const char* name;
        QRect geometry;
    };
    const Case cases[] = {
        {"Memo1", {24, 8, 841, 89}},      {"Edit49", {32, 112, 249, 21}},   {"Edit50", {296, 112, 33, 21}},
        {"Edit51", {32, 136, 249, 21}},   {"Edit52", {296, 136, 129, 21}},  {"Memo2", {432, 224, 241, 233}},
        {"Memo3", {680, 224, 185, 233}},  {"EndeButton", {432, 472, 433, 25}},
        {"Button2", {432, 512, 433, 25}}, {"Button1", {32, 600, 353, 25}},  {"Button4", {792, 600, 75, 25}},
        // First, thirteenth and last three contribution lines: label, group code, amount.
        {"Edit33", {32, 160, 201, 21}},   {"Edit17", {240, 160, 41, 21}},   {"Edit1", {296, 160, 89, 21}},
        {"Edit45", {32, 448, 201, 21}},   {"Edit29", {240, 448, 41, 21}},   {"Edit13", {296, 448, 89, 21}},
        {"Edit46", {32, 480, 201, 21}},   {"Edit47", {32, 504, 201, 21}},   {"Edit15", {296, 504, 89, 21}},
        {"Edit55", {32, 536, 201, 21}},   {"Edit54", {240, 536, 41, 21}},   {"Edit53", {296, 536, 89, 21}},
        {"Edit48", {32, 568, 201, 21}},   {"Edit32", {240, 568, 41, 21}},   {"Edit16", {296, 568, 89, 21}},
    };
    for (const Case& c : cases) {
        QWidget* w = Child(*run.Form, c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    const std::pair<const char*, QPoint> labels[] = {
        {"Label1", {432, 112}}, {"Label2", {432, 128}}, {"Label3", {432, 144}}, {"Label4", {432, 160}},
        {"Label5", {432, 184}}, {"Label6", {432, 200}}, {"Label7", {680, 184}}, {"Label8", {680, 200}},
    };
    for (const auto& [name, position] : labels)
        EXPECT_EQ(Child(*run.Form, name)->pos(), position) << name;
}

TEST(FormDescription, TextsAndCaptions)
{
    FormDriver run(Company());
    const FormControls& f = ControlsOf(*run.Form);
    EXPECT_EQ(f.Edit49->text(), U("Laufende Nummer der Krankenkassee"));
    EXPECT_EQ(f.Edit51->text(), U("Rechtskreis Ost / West   ( O oder W eintragen)"));
    EXPECT_EQ(f.Edit52->text(), U("wird nicht gebraucht"));
    EXPECT_EQ(f.Label5->text(), U("Liste der angelegten Krankenkassen"));
    EXPECT_EQ(f.Label6->text(), U("Lfd. Nr. / Betriebsnr. / Name in Kurzform / Name"));
    EXPECT_EQ(f.Label7->text(), U("Zwischenspeicher"));
    EXPECT_EQ(f.Label8->text(), U("der erfassten Werte"));
    EXPECT_EQ(f.EndeButton->text(), U("Eingabewerte in Zwischenspeicher sichern (in Datei BNWZW.TMP)"));
    EXPECT_EQ(f.Button2->text(), U("Vorträge an Kassiro übergeben und Protokoll drucken"));
    EXPECT_EQ(f.Button1->text(), U("Erfasste Werte für diese KK zwischenspeichern"));
    EXPECT_EQ(f.Button4->text(), U("Ende"));
    EXPECT_EQ(f.Memo1->toPlainText(),
              U("Das Programm dient bei Neubeginn einer Lohnbuchhaltung mit Kassiro zum Vortragen von "
                "Schätzungsdifferenzen, die aus dem vorhergehenden Programm resultieren. Es \n"
                "müssen die Differenzbeträge zwischen der Endabrechnung des Vormonats und der Schätzung des "
                "Vormonats für alle Krankenkassen erfasst werden. \n"
                "Der Vortrag kann nur einmalig in dem Monat erfolgen, in dem mit Kassiro begonnen wird "
                "(Systembeginn). \n"
                "In Kassiro müssen die Firmendaten und die Krankenkassendaten komplett angelegt sein.\n"
                "Negative Beträge werden mit führendem Minuszeichen erfasst (z.B. -120.30). Es dürfen keine "
                "Tausender-Trennzeichen verwendet werden (Richtig: 1200.30 Falsch: 1.200.30).\n"
                "Sie können die Erfassung unterbrechen, die im Zwischenspeicher sichtbaren Eingaben werden bei "
                "Programmneustart wieder eingelesen.\n"));
}

TEST(FormDescription, ContributionLineTexts)
{
    FormDriver run(Company());
    // Written out from the window's table, row by row: label, group code.
    const std::pair<const char*, const char*> rows[17] = {
        {"Beiträge zur KV - allgemeiner Beitrag -", "1000"}, {"Beiträge zur KV - erhöhter Beitrag -", "2000"},
        {"Beiträge zur KV - ermäßigter Beitrag -", "3000"},  {"Beiträge zur KV - geringfügig Besch. -", "6000"},
        {"Beiträge zur RV - voller Beitrag -", "0100"},      {"Beiträge zur RV - halber Beitrag -", "0300"},
        {"Beiträge zur RV - geringfügig Besch. -", "0500"},  {"Beiträge zur AV - voller Beitrag -", "0010"},
        {"Beiträge zur AV - halber Beitrag -", "0020"},      {"Beiträge zur PV", "0001"},
        {"Umlagebeiträge Krankheit", "U1"},                  {"Umlagebeiträge Mutterschaft", "U2"},
        {"Einh. Pauschsteuer 2% (Minijob-Zentrale)", "EP"},  {"Beiträge zur KV freiwillig Versicherte", ""},
        {"Beiträge zur PV freiwillig Versicherte", ""},      {"Insolvenzgeldumlage", "0050"},
        {"Zu zahlender Betrag / Guthaben", ""},
    };
    const char* labelFields[17] = {"Edit33", "Edit34", "Edit35", "Edit36", "Edit37", "Edit38",
                                   "Edit39", "Edit40", "Edit41", "Edit42", "Edit43", "Edit44",
                                   "Edit45", "Edit46", "Edit47", "Edit55", "Edit48"};
    const char* groupFields[17] = {"Edit17", "Edit18", "Edit19", "Edit20", "Edit21", "Edit22",
                                   "Edit23", "Edit24", "Edit25", "Edit26", "Edit27", "Edit28",
                                   "Edit29", "Edit30", "Edit31", "Edit54", "Edit32"};
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i + 1);
        QLineEdit* label = run.Field(labelFields[i]);
        QLineEdit* group = run.Field(groupFields[i]);
        EXPECT_EQ(label->text(), U(rows[i].first));
        EXPECT_EQ(group->text(), U(rows[i].second));
        for (QLineEdit* fixed : {label, group}) {
            EXPECT_TRUE(fixed->isReadOnly());
            EXPECT_EQ(FieldColor(fixed), QColor(192, 192, 192));
        }
    }
}

TEST(FormDescription, TabVisitsRunningNumberThenAmountsInScreenOrder)
{
    FormDriver run(Company());
    const FormControls& controls = ControlsOf(*run.Form);
    run.Form->SetAmountEditsEnabled(true);
    controls.Edit50->setFocus();
    const char* order[] = {"Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                           "Edit8",  "Edit9",  "Edit10", "Edit11", "Edit12", "Edit13", "Edit14",
                           "Edit15", "Edit53", "Edit16", "Edit50"};
    for (const char* expected : order) {
        run.Key(Qt::Key_Tab);
        EXPECT_EQ(run.FocusedName(), expected);
    }
    // Disabled fields are passed over.
    controls.Edit1->setEnabled(false);
    controls.Edit2->setEnabled(false);
    run.Key(Qt::Key_Tab);
    EXPECT_EQ(run.FocusedName(), "Edit3");
}

TEST(FormDescription, HiddenLegalAreaRowAndFixedFieldsAreNoTabStops)
{
    FormDriver run(Company());
    const FormControls& controls = ControlsOf(*run.Form);
    EXPECT_FALSE(controls.Edit51->isVisible());
    EXPECT_FALSE(controls.Edit52->isVisible());
    EXPECT_EQ(controls.Edit50->maxLength(), 2);
    for (QWidget* w : std::initializer_list<QWidget*>{controls.Memo1, controls.Memo2, controls.Memo3,
                                                      controls.Edit49, controls.Edit33, controls.Edit17,
                                                      controls.Button1, controls.Button2, controls.Button4,
                                                      controls.EndeButton}) {
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    }
}

TEST(FormLook, DisabledAmountFieldsShowTheirValueInGreyOnSilver)
{
    // Line 2000 is disabled for every fund; a value loaded into it stays visible.
    FormDriver run(Company(), "01;87880235;;7777;;;;;;;;;;;;;;;;;\r\n");
    const FormControls& controls = ControlsOf(*run.Form);
    run.Type("01");
    run.Key(Qt::Key_Return);
    ASSERT_FALSE(controls.Edit2->isEnabled());
    ASSERT_EQ(controls.Edit2->text(), "7777");
    // Pixels of a grey clearly darker than the silver (192) of the field.
    const auto darkGreys = [](QWidget& widget) {
        const QImage image = widget.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.red() < 160 && std::abs(pixel.red() - pixel.blue()) < 8)
                    ++count;
            }
        }
        return count;
    };
    // The field's frame is drawn in greys too, but the digits add many more.
    QLineEdit empty;
    empty.resize(controls.Edit2->size());
    empty.setPalette(controls.Edit2->palette());
    empty.setEnabled(false);
    EXPECT_GT(darkGreys(*controls.Edit2), darkGreys(empty) + 20) << "the digits stand out from the silver";
    EXPECT_EQ(controls.Edit2->palette().color(QPalette::Disabled, QPalette::Text), QColor(128, 128, 128));
    EXPECT_EQ(controls.Edit1->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
}

TEST(FormLook, TextsFromTheDataShowAsTheyStand)
{
    MasterDataBuilder company = Company();
    company.CompanyName = "<b>Meier</b> &amp; Sohn<br>";
    FormDriver run(company);
    EXPECT_EQ(ControlsOf(*run.Form).Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(ControlsOf(*run.Form).Label2->text(), "<b>Meier</b> &amp; Sohn<br>");

    // The real boxes: a message and the standard error box.
    SetMessageBoxHandler({});
    const QString hostile = QStringLiteral("AOK<br>Nord <b>fett</b> &amp; <i>x</i>");
    for (const bool errorBox : {false, true}) {
        SCOPED_TRACE(errorBox ? "error box" : "message box");
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        if (errorBox)
            ShowException(hostile);
        else
            ShowMessage(hostile);
        EXPECT_EQ(format, Qt::PlainText);
        // The error box ends a message with a point, as it ends every one.
        EXPECT_EQ(shown, errorBox ? hostile + QLatin1Char('.') : hostile);
    }
}

TEST(FormLook, TheFormatMessageHasATitleThatShowsNothing)
{
    SetMessageBoxHandler({});
    QString title = QStringLiteral("unset");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessage("Das Format der Zahleneingabe ist falsch, bitte korrigieren.", "");
    EXPECT_FALSE(title.isEmpty()) << "Qt would show the program's name instead";
    EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
}

TEST(FormLook, FixedFieldsShowTheStartOfTheirTextAndTheHelpTextFitsItsMemo)
{
    FormDriver run(Company());
    const FormControls& controls = ControlsOf(*run.Form);
    for (const FormControls::ContributionRow& row : controls.Rows) {
        EXPECT_EQ(row.Label->cursorPosition(), 0) << row.Label->text().toStdString();
        EXPECT_EQ(row.GroupCode->cursorPosition(), 0);
    }
    EXPECT_EQ(controls.Edit49->cursorPosition(), 0);

    // Six help lines, each on one row of 13 pixels, all inside the memo.
    TMemo& memo = *controls.Memo1;
    const QTextDocument& help = *memo.document();
    ASSERT_EQ(help.blockCount(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const QTextBlock line = help.findBlockByNumber(i);
        EXPECT_EQ(line.layout()->lineCount(), 1) << "the line is not wrapped";
        const QRectF box = help.documentLayout()->blockBoundingRect(line);
        EXPECT_EQ(box.height(), 13);
        EXPECT_LE(box.bottom(), memo.viewport()->height());
    }
    EXPECT_EQ(memo.size(), QSize(841, 89));
}

TEST(FormLook, ScreenReadersNameEveryFieldByItsLine)
{
    FormDriver run(Company());
    const FormControls& f = ControlsOf(*run.Form);
    const std::pair<QWidget*, const char*> cases[] = {
        {f.Edit1, "Beiträge zur KV - allgemeiner Beitrag -, 1000"},
        {f.Edit13, "Einh. Pauschsteuer 2% (Minijob-Zentrale), EP"},
        {f.Edit14, "Beiträge zur KV freiwillig Versicherte"},
        {f.Edit53, "Insolvenzgeldumlage, 0050"},
        {f.Edit16, "Zu zahlender Betrag / Guthaben"},
        {f.Edit50, "Laufende Nummer der Krankenkassee"},
        {f.Memo2, "Liste der angelegten Krankenkassen"},
        {f.Memo3, "Zwischenspeicher der erfassten Werte"},
    };
    for (const auto& [widget, name] : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), U(name));
    }
}

TEST(FormLook, ScreenReadersMeetAFrameWhoseControlsAllHaveNames)
{
    FormDriver run(Company());
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(run.Form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window) << "a frame, not the filler of some other window";
    EXPECT_EQ(window->text(QAccessible::Name),
              U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim Wechsel zu "
                "Kassiro (Stand: 31.07.2011)"));
    int shown = 0;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        if (child->state().invisible)
            continue;
        ++shown;
        EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << child->object()->objectName().toStdString();
    }
    // 17 lines of three fields, Memo1 to Memo3, Edit49, Edit50, Label1 to
    // Label8 and the four buttons.
    EXPECT_EQ(shown, 51 + 3 + 2 + 8 + 4);
}

TEST(FormLook, TheFixedFieldsNameTheirLineAndTheHiddenOnesCannotBeFocused)
{
    FormDriver run(Company());
    const FormControls& f = ControlsOf(*run.Form);
    const struct {
        QWidget* Field;
        const char* Name;
        const char* Value;
    } cases[] = {
        {f.Edit49, "Laufende Nummer der Krankenkassee", "Laufende Nummer der Krankenkassee"},
        {f.Edit33, "Beiträge zur KV - allgemeiner Beitrag -", "Beiträge zur KV - allgemeiner Beitrag -"},
        {f.Edit17, "Beitragsgruppe zu Beiträge zur KV - allgemeiner Beitrag -", "1000"},
        {f.Edit29, "Beitragsgruppe zu Einh. Pauschsteuer 2% (Minijob-Zentrale)", "EP"},
        {f.Edit30, "Beitragsgruppe zu Beiträge zur KV freiwillig Versicherte", ""},
        {f.Edit55, "Insolvenzgeldumlage", "Insolvenzgeldumlage"},
        {f.Edit54, "Beitragsgruppe zu Insolvenzgeldumlage", "0050"},
        {f.Edit48, "Zu zahlender Betrag / Guthaben", "Zu zahlender Betrag / Guthaben"},
        {f.Edit32, "Beitragsgruppe zu Zu zahlender Betrag / Guthaben", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(c.Field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Name), U(c.Name));
        EXPECT_EQ(field->text(QAccessible::Value), U(c.Value));
        EXPECT_TRUE(field->state().readOnly);
        EXPECT_FALSE(field->state().focusable) << "no Tab stop";
    }
    for (QWidget* hidden : {static_cast<QWidget*>(f.Edit51), static_cast<QWidget*>(f.Edit52)}) {
        SCOPED_TRACE(hidden->objectName().toStdString());
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(hidden);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->state().invisible);
        EXPECT_FALSE(field->state().focusable);
        EXPECT_EQ(field->text(QAccessible::Name), U("Rechtskreis Ost / West   ( O oder W eintragen)"));
    }
}

TEST(FormLook, EachButtonNamesItsKeyToScreenReadersAndItsCaptionStaysAsDesigned)
{
    FormDriver run(Company());
    const FormControls& f = ControlsOf(*run.Form);
    const struct {
        TButton* Button;
        const char* Caption;
        const char* Description;
    } cases[] = {
        {f.EndeButton, "Eingabewerte in Zwischenspeicher sichern (in Datei BNWZW.TMP)", "Tastenkürzel Alt+S"},
        {f.Button2, "Vorträge an Kassiro übergeben und Protokoll drucken", "Tastenkürzel Alt+V"},
        {f.Button1, "Erfasste Werte für diese KK zwischenspeichern", "Tastenkürzel Alt+Z"},
        {f.Button4, "Ende", "Tastenkürzel Alt+E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.Button->text(), U(c.Caption)) << "no mark in the caption";
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.Button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), U(c.Caption));
        EXPECT_EQ(accessible->text(QAccessible::Description), U(c.Description));
        EXPECT_EQ(c.Button->focusPolicy(), Qt::NoFocus) << "no Tab stop";
    }
}
