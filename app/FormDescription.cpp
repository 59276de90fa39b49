// The form description of TForm1: every control with its position and size
// (pixels of the client area, laid out for 96 pixels per inch), texts, states
// and the Tab order. Reads top to bottom like the window.
#include "app/TForm1.h"
#include "entry/ContributionLines.h"
#include "platform/ui/Accessibility.h"
#include "platform/core/AnsiText.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <array>

namespace {

const char* const kCaption =
    "Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim Wechsel zu Kassiro";

// The help text of Memo1: six lines and an empty seventh; the first three end
// with a blank, and the memo wraps the lines to its width.
const char* const kHelpText =
    "Das Programm dient bei Neubeginn einer Lohnbuchhaltung mit Kassiro zum Vortragen von Schätzungsdifferenzen, "
    "die aus dem vorhergehenden Programm resultieren. Es \n"
    "müssen die Differenzbeträge zwischen der Endabrechnung des Vormonats und der Schätzung des Vormonats für alle "
    "Krankenkassen erfasst werden. \n"
    "Der Vortrag kann nur einmalig in dem Monat erfolgen, in dem mit Kassiro begonnen wird (Systembeginn). \n"
    "In Kassiro müssen die Firmendaten und die Krankenkassendaten komplett angelegt sein.\n"
    "Negative Beträge werden mit führendem Minuszeichen erfasst (z.B. -120.30). Es dürfen keine "
    "Tausender-Trennzeichen verwendet werden (Richtig: 1200.30 Falsch: 1.200.30).\n"
    "Sie können die Erfassung unterbrechen, die im Zwischenspeicher sichtbaren Eingaben werden bei "
    "Programmneustart wieder eingelesen.\n";

// The window was designed with an outer size of 901 x 656 on Windows; its
// frame takes 8 pixels of the width and 27 of the height.
constexpr int kClientWidth = 893;
constexpr int kClientHeight = 629;
// The layout's text height: the help text's six lines fill the memo with it.
constexpr int kLineHeight = 13;

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The controls of one contribution line and the key handler of its amount
// field, in the order of the contribution line table.
struct RowControls {
    TEdit* FormControls::*Label;
    TEdit* FormControls::*GroupCode;
    TEdit* FormControls::*Amount;
    void (TForm1::*KeyPress)(char& key);
};

constexpr std::array<RowControls, ContributionLineCount> kRowControls = {{
    {&FormControls::Edit33, &FormControls::Edit17, &FormControls::Edit1, &TForm1::Edit1KeyPress},
    {&FormControls::Edit34, &FormControls::Edit18, &FormControls::Edit2, &TForm1::Edit2KeyPress},
    {&FormControls::Edit35, &FormControls::Edit19, &FormControls::Edit3, &TForm1::Edit3KeyPress},
    {&FormControls::Edit36, &FormControls::Edit20, &FormControls::Edit4, &TForm1::Edit4KeyPress},
    {&FormControls::Edit37, &FormControls::Edit21, &FormControls::Edit5, &TForm1::Edit5KeyPress},
    {&FormControls::Edit38, &FormControls::Edit22, &FormControls::Edit6, &TForm1::Edit6KeyPress},
    {&FormControls::Edit39, &FormControls::Edit23, &FormControls::Edit7, &TForm1::Edit7KeyPress},
    {&FormControls::Edit40, &FormControls::Edit24, &FormControls::Edit8, &TForm1::Edit8KeyPress},
    {&FormControls::Edit41, &FormControls::Edit25, &FormControls::Edit9, &TForm1::Edit9KeyPress},
    {&FormControls::Edit42, &FormControls::Edit26, &FormControls::Edit10, &TForm1::Edit10KeyPress},
    {&FormControls::Edit43, &FormControls::Edit27, &FormControls::Edit11, &TForm1::Edit11KeyPress},
    {&FormControls::Edit44, &FormControls::Edit28, &FormControls::Edit12, &TForm1::Edit12KeyPress},
    {&FormControls::Edit45, &FormControls::Edit29, &FormControls::Edit13, &TForm1::Edit13KeyPress},
    {&FormControls::Edit46, &FormControls::Edit30, &FormControls::Edit14, &TForm1::Edit14KeyPress},
    {&FormControls::Edit47, &FormControls::Edit31, &FormControls::Edit15, &TForm1::Edit15KeyPress},
    {&FormControls::Edit55, &FormControls::Edit54, &FormControls::Edit53, &TForm1::Edit53KeyPress},
    {&FormControls::Edit48, &FormControls::Edit32, &FormControls::Edit16, &TForm1::Edit16KeyPress},
}};

} // namespace

void TForm1::CreateControls()
{
    setWindowTitle(Text(kCaption));
    ReportAsFrame(this);
    ReportFocusWhereItSettles();
    // Centred on the screen, but never with its title bar off the top left.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect frame = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(kClientWidth, kClientHeight), available);
        frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
        setGeometry(frame);
    } else {
        resize(kClientWidth, kClientHeight);
    }
    setAutoFillBackground(true);
    // "MS Sans Serif", 8 points at 96 pixels per inch: 11 pixels high. The
    // narrow Liberation face comes nearest its width: with the wider faces the
    // help text's longest lines wrap, and its last line falls out of the memo.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);

    auto edit = [this](const char* name, int left, int top, int width, const QString& text = {}) {
        auto* field = new TEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setText(text);
        field->setGeometry(left, top, width, 21);
        return field;
    };
    // A read-only, silver field the Tab key passes by (captions and codes).
    // A screen reader names it by the caption it shows, unless told otherwise.
    auto fixedField = [&edit](const char* name, int left, int top, int width, const QString& text) {
        TEdit* field = edit(name, left, top, width, text);
        field->setAccessibleName(text);
        field->setReadOnly(true);
        field->SetTabStop(false);
        field->ShowTextStart();
        SetFieldColor(field, FieldColorOff());
        return field;
    };
    auto label = [this](const char* name, int left, int top, const QString& text) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText); // texts from the data show as they stand
        l->setText(text);
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    auto memo = [this](const char* name, int left, int top, int width, int height) {
        auto* m = new TMemo(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setGeometry(left, top, width, height);
        return m;
    };
    // Buttons are no Tab stops but take the focus when clicked, so that leaving
    // an amount field by clicking a button runs its format test first. Alt and
    // a letter of the caption clicks from the keyboard; the caption does not
    // mark it, so the form looks as designed.
    auto button = [this](const char* name, int left, int top, int width, const char* caption, char letter,
                         void (TForm1::*click)()) {
        auto* b = new TButton(Text(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, top, width, 25);
        b->OnClick = [this, click] { (this->*click)(); };
        const QString key = QStringLiteral("Alt+") + QLatin1Char(letter);
        b->SetClickKey(QKeySequence(key), Text("Tastenkürzel ") + key);
        return b;
    };

    // Upper part.
    Memo1 = memo("Memo1", 24, 8, 841, 89);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(Text(kHelpText));
    Memo1->SetLineHeight(kLineHeight);
    Memo1->setAccessibleName(Text("Hinweise zur Erfassung"));

    Edit49 = fixedField("Edit49", 32, 112, 249, Text("Laufende Nummer der Krankenkassee"));
    Edit50 = edit("Edit50", 296, 112, 33);
    Edit50->setMaxLength(2);
    Edit50->setAccessibleName(Edit49->text()); // what a screen reader announces
    Edit50->OnKeyPress = [this](char& key) { Edit50KeyPress(key); };
    Edit50->OnExit = [this] { Edit50Exit(); };
    Edit51 = fixedField("Edit51", 32, 136, 249, Text("Rechtskreis Ost / West   ( O oder W eintragen)"));
    Edit52 = edit("Edit52", 296, 136, 129, Text("wird nicht gebraucht"));
    Edit52->setAccessibleName(Edit51->text());
    Edit52->OnKeyPress = [this](char& key) { Edit52KeyPress(key); };
    Edit52->OnExit = [this] { Edit52Exit(); };
    // The legal-area row is never shown; hidden fields cannot take the focus,
    // and are no Tab stop that a screen reader could report as focusable.
    Edit51->hide();
    Edit52->hide();
    Edit52->SetTabStop(false);

    Label1 = label("Label1", 432, 112, QStringLiteral("Label1"));
    Label2 = label("Label2", 432, 128, QStringLiteral("Label2"));
    Label3 = label("Label3", 432, 144, QStringLiteral("Label3"));
    Label4 = label("Label4", 432, 160, QStringLiteral("Label4"));
    Label5 = label("Label5", 432, 184, Text("Liste der angelegten Krankenkassen"));
    Label6 = label("Label6", 432, 200, Text("Lfd. Nr. / Betriebsnr. / Name in Kurzform / Name"));
    Memo2 = memo("Memo2", 432, 224, 241, 233);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setAccessibleName(Text("Liste der angelegten Krankenkassen"));
    Label7 = label("Label7", 680, 184, Text("Zwischenspeicher"));
    Label8 = label("Label8", 680, 200, Text("der erfassten Werte"));
    // One store line per display row: no wrapping, the lines scroll sideways.
    Memo3 = memo("Memo3", 680, 224, 185, 233);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3->setAccessibleName(Text("Zwischenspeicher der erfassten Werte"));

    // The contribution lines: label field, group code field, amount field.
    // The form gives Edit1 white and the other amount fields the window
    // colour; start-up disables them all before the window is usable.
    for (std::size_t i = 0; i < ContributionLines.size(); ++i) {
        const ContributionLine& line = ContributionLines[i];
        const RowControls& controls = kRowControls[i];
        ContributionRow& row = Rows[i];
        row.Label = this->*controls.Label = fixedField(line.LabelField, 32, line.Top, 201, Text(line.LabelText));
        row.GroupCode = this->*controls.GroupCode = fixedField(line.GroupField, 240, line.Top, 41, Text(line.GroupCode));
        // The code alone ("1000", or nothing) would say nothing of its line.
        row.GroupCode->setAccessibleName(Text("Beitragsgruppe zu ") + Text(line.LabelText));
        row.Amount = this->*controls.Amount = edit(line.AmountField, 296, line.Top, 89);
        SetFieldColor(row.Amount, FieldColorOn());
        // A screen reader names the field by its line: label and group code.
        row.Amount->setAccessibleName(*line.GroupCode ? Text(line.LabelText) + QStringLiteral(", ") + Text(line.GroupCode)
                                                      : Text(line.LabelText));
        row.Amount->OnKeyPress = [this, keyPress = controls.KeyPress](char& key) { (this->*keyPress)(key); };
        row.Amount->OnExit = [this, amount = row.Amount] { Edit1Exit(amount); };
    }

    // Buttons (no Tab stops). Their keys: S for "sichern", V for "Vorträge",
    // Z for "zwischenspeichern", E for "Ende".
    EndeButton = button("EndeButton", 432, 472, 433, "Eingabewerte in Zwischenspeicher sichern (in Datei BNWZW.TMP)",
                        'S', &TForm1::EndeButtonClick);
    Button2 = button("Button2", 432, 512, 433, "Vorträge an Kassiro übergeben und Protokoll drucken", 'V',
                     &TForm1::Button2Click);
    Button1 = button("Button1", 32, 600, 353, "Erfasste Werte für diese KK zwischenspeichern", 'Z',
                     &TForm1::Button1Click);
    Button4 = button("Button4", 792, 600, 75, "Ende", 'E', &TForm1::Button4Click);

    // Tab order: Edit50, then the amount fields top to bottom, back to Edit50.
    QWidget* previous = Edit50;
    for (const ContributionRow& row : Rows) {
        setTabOrder(previous, row.Amount);
        previous = row.Amount;
    }
}
