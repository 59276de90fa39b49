// The form description of TForm1: every control with its position and size
// (pixels of the client area, laid out for 96 pixels per inch), texts, states
// and the Tab order. Reads top to bottom like the window.
#include "app/ContributionLines.h"
#include "app/TForm1.h"
#include "platform/AnsiText.h"

#include <QFont>
#include <QScrollBar>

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

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void TForm1::CreateControls()
{
    setWindowTitle(Text(kCaption));
    resize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    // "MS Sans Serif", 8 points at 96 pixels per inch: 11 pixels high.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);

    auto edit = [this](const char* name, int left, int top, int width, const QString& text = {}) {
        auto* field = new QLineEdit(text, this);
        field->setObjectName(QString::fromLatin1(name));
        field->setGeometry(left, top, width, 21);
        field->setFocusPolicy(Qt::StrongFocus);
        return field;
    };
    // A read-only, silver field the Tab key passes by (captions and codes).
    auto fixedField = [&edit](const char* name, int left, int top, int width, const QString& text) {
        QLineEdit* field = edit(name, left, top, width, text);
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::ClickFocus);
        SetFieldColor(field, FieldColorOff());
        return field;
    };
    auto label = [this](const char* name, int left, int top, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        l->adjustSize();
        return l;
    };
    auto memo = [this](const char* name, int left, int top, int width, int height) {
        auto* m = new QPlainTextEdit(this);
        m->setObjectName(QString::fromLatin1(name));
        m->setGeometry(left, top, width, height);
        m->setReadOnly(true);
        // The program changes the memos' lines; a read-only view keeps no undo history of that.
        m->setUndoRedoEnabled(false);
        m->setFocusPolicy(Qt::ClickFocus);
        return m;
    };
    // Buttons are no Tab stops but take the focus when clicked, so that leaving
    // an amount field by clicking a button runs its format test first.
    auto button = [this](const char* name, int left, int top, int width, const char* caption) {
        auto* b = new QPushButton(Text(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, top, width, 25);
        b->setFocusPolicy(Qt::ClickFocus);
        b->setAutoDefault(false);
        return b;
    };

    // Upper part.
    Memo1 = memo("Memo1", 24, 8, 841, 89);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(Text(kHelpText));

    Edit49 = fixedField("Edit49", 32, 112, 249, Text("Laufende Nummer der Krankenkassee"));
    Edit50 = edit("Edit50", 296, 112, 33);
    Edit50->setMaxLength(2);
    Edit51 = fixedField("Edit51", 32, 136, 249, Text("Rechtskreis Ost / West   ( O oder W eintragen)"));
    Edit52 = edit("Edit52", 296, 136, 129, Text("wird nicht gebraucht"));
    // The legal-area row is never shown; hidden fields cannot take the focus.
    Edit51->hide();
    Edit52->hide();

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
    Label7 = label("Label7", 680, 184, Text("Zwischenspeicher"));
    Label8 = label("Label8", 680, 200, Text("der erfassten Werte"));
    // One store line per display row: no wrapping, the lines scroll sideways.
    Memo3 = memo("Memo3", 680, 224, 185, 233);
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The contribution lines: label field, group code field, amount field.
    for (const ContributionLine& line : ContributionLines) {
        fixedField(line.LabelField, 32, line.Top, 201, Text(line.LabelText));
        fixedField(line.GroupField, 240, line.Top, 41, Text(line.GroupCode));
        edit(line.AmountField, 296, line.Top, 89);
    }
    auto field = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
    Edit1 = field("Edit1");   Edit2 = field("Edit2");   Edit3 = field("Edit3");   Edit4 = field("Edit4");
    Edit5 = field("Edit5");   Edit6 = field("Edit6");   Edit7 = field("Edit7");   Edit8 = field("Edit8");
    Edit9 = field("Edit9");   Edit10 = field("Edit10"); Edit11 = field("Edit11"); Edit12 = field("Edit12");
    Edit13 = field("Edit13"); Edit14 = field("Edit14"); Edit15 = field("Edit15"); Edit16 = field("Edit16");
    Edit17 = field("Edit17"); Edit18 = field("Edit18"); Edit19 = field("Edit19"); Edit20 = field("Edit20");
    Edit21 = field("Edit21"); Edit22 = field("Edit22"); Edit23 = field("Edit23"); Edit24 = field("Edit24");
    Edit25 = field("Edit25"); Edit26 = field("Edit26"); Edit27 = field("Edit27"); Edit28 = field("Edit28");
    Edit29 = field("Edit29"); Edit30 = field("Edit30"); Edit31 = field("Edit31"); Edit32 = field("Edit32");
    Edit33 = field("Edit33"); Edit34 = field("Edit34"); Edit35 = field("Edit35"); Edit36 = field("Edit36");
    Edit37 = field("Edit37"); Edit38 = field("Edit38"); Edit39 = field("Edit39"); Edit40 = field("Edit40");
    Edit41 = field("Edit41"); Edit42 = field("Edit42"); Edit43 = field("Edit43"); Edit44 = field("Edit44");
    Edit45 = field("Edit45"); Edit46 = field("Edit46"); Edit47 = field("Edit47"); Edit48 = field("Edit48");
    Edit53 = field("Edit53"); Edit54 = field("Edit54"); Edit55 = field("Edit55");

    // The form gives Edit1 white and the other amount fields the window colour;
    // start-up disables them all before the window is usable.
    for (QLineEdit* amount : AmountEdits())
        SetFieldColor(amount, FieldColorOn());

    // Buttons (no Tab stops, no accelerators).
    EndeButton = button("EndeButton", 432, 472, 433, "Eingabewerte in Zwischenspeicher sichern (in Datei BNWZW.TMP)");
    Button2 = button("Button2", 432, 512, 433, "Vorträge an Kassiro übergeben und Protokoll drucken");
    Button1 = button("Button1", 32, 600, 353, "Erfasste Werte für diese KK zwischenspeichern");
    Button4 = button("Button4", 792, 600, 75, "Ende");

    // Tab order: Edit50, Edit1 ... Edit15, Edit53, Edit16, back to Edit50.
    QWidget* previous = Edit50;
    for (QLineEdit* next : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
                            Edit13, Edit14, Edit15, Edit53, Edit16}) {
        setTabOrder(previous, next);
        previous = next;
    }
}
