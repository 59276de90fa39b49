#pragma once
// The one window of the program. Its controls keep the names of the form
// description; its handlers are named after control and event. Each handler
// lives in app/, in the file of its subsystem:
//   TForm1.cpp                     the window's lists, its printer, and the amount
//                                  fields' state (SetAmountEditsEnabled)
//   FormDescription.cpp            the controls, with their handlers connected
//   StartupHandlers.cpp            FormShow, Button4Click, the end of the program
//   IntermediateStoreHandlers.cpp  EndeButtonClick, ShowStoredLine, ClearAmountEdits
//   FundSelectionHandlers.cpp      Edit50Exit, Edit50KeyPress, Edit52Exit, Edit52KeyPress
//   AmountInputHandlers.cpp        Edit1KeyPress .. Edit16KeyPress, Edit53KeyPress,
//                                  Edit1Exit, FilterAmountKey
//   StoreFundHandlers.cpp          Button1Click
//   TransferHandlers.cpp           Button2Click, TransferToHost
//   PrintRunHandlers.cpp           the print run at the end of the transfer
// The handlers gather values from the controls, call the rules of entry/,
// transfer/ and print/ with them, and apply what comes back to the controls.
// The rules never see the window.

#include "entry/ContributionLines.h"
#include "entry/IntermediateStore.h"
#include "entry/StoreLine.h"
#include "platform/core/TextLines.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMemo.h"

#include <QDate>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

class DataFolderLock;
class PrintDialog;
class QPrinterCanvas;
struct PageValues;

// The controls of the window, by their names in the form description. The
// window inherits them privately, as Qt's multiple-inheritance approach to a
// form does: its handlers reach them by name, nobody else does. The rules of
// entry/, transfer/ and print/ are given values, never controls; the tests
// and benchmarks that drive the window as a person would reach them through
// ControlsOf.
struct FormControls {
    TMemo* Memo1 = nullptr;      // help text
    TEdit* Edit49 = nullptr;     // "Laufende Nummer der Krankenkassee"
    TEdit* Edit50 = nullptr;     // running number of the fund
    TEdit* Edit51 = nullptr;     // hidden legal-area caption
    TEdit* Edit52 = nullptr;     // hidden legal-area field
    QLabel* Label1 = nullptr;        // billing month
    QLabel* Label2 = nullptr;        // company name
    QLabel* Label3 = nullptr;        // company Betriebsnummer
    QLabel* Label4 = nullptr;        // master data file
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    TMemo* Memo2 = nullptr;          // fund list
    TMemo* Memo3 = nullptr;          // store list
    TButton* EndeButton = nullptr;   // save the store file
    TButton* Button2 = nullptr;      // transfer and print
    TButton* Button1 = nullptr;      // store the selected fund
    TButton* Button4 = nullptr;      // "Ende"
    PrintDialog* PrintDialog1 = nullptr;

    // The contribution line edits; Edit1..Edit16 and Edit53 are the amount fields.
    TEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
          *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
          *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
          *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
          *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr,
          *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr,
          *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit35 = nullptr,
          *Edit36 = nullptr, *Edit37 = nullptr, *Edit38 = nullptr, *Edit39 = nullptr, *Edit40 = nullptr,
          *Edit41 = nullptr, *Edit42 = nullptr, *Edit43 = nullptr, *Edit44 = nullptr, *Edit45 = nullptr,
          *Edit46 = nullptr, *Edit47 = nullptr, *Edit48 = nullptr, *Edit53 = nullptr, *Edit54 = nullptr,
          *Edit55 = nullptr;

    // The 17 contribution lines as the window shows them, top to bottom:
    // Rows[0] is contribution line 1. Built once by the form description.
    struct ContributionRow {
        TEdit* Label;     // read-only label field
        TEdit* GroupCode; // read-only group code field
        TEdit* Amount;    // the amount field
    };
    std::array<ContributionRow, ContributionLineCount> Rows{};
    const ContributionRow& Row(int row) const { return Rows.at(static_cast<std::size_t>(row - 1)); }

    // The 17 amount fields by contribution line, top to bottom.
    std::array<TEdit*, ContributionLineCount> AmountFields() const;
};

class TForm1 : public QWidget, private FormControls {
    Q_OBJECT

public:
    // arguments: the launch arguments, without the program's own name.
    explicit TForm1(QStringList arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // The printer every print run of the window prints on. Setting one up
    // asks the system for its printers, which may take seconds: the window
    // does it once, after it has first painted, so that neither the start
    // nor the click on transfer waits for it. Set up here if a run comes
    // first.
    QPrinterCanvas& Printer();

    // --- State shared by the subsystems ---
    int CurrentLine = 0;        // selected fund: index into FundList and StoreList
    std::string CompanyNumber;  // the company's Betriebsnummer
    std::string MasterFile;     // launch argument 1, as passed
    std::string CompanyName;    // the transfer cuts or fills it to 30 characters
    std::string BillingMonth;   // MMYY
    std::string PrevMonthYear;  // export file suffix, e.g. 1211
    std::string PrevPeriod;     // MM20YY of the previous month
    std::string PrevYear;       // YY of the previous month
    std::string DataDir;        // folder of the program's files, with trailing separator
    bool MinijobFund = false;   // the selected fund is the Minijob-Zentrale
    // The store file as this start read it, for the saves.
    StoreFileState StoreFile;

    // Fund list and store list; Memo2 and Memo3 show them line for line.
    TextLines FundList;
    TextLines StoreList;
    void SetFundList(TextLines lines);
    void SetStoreList(TextLines lines);
    void SetStoreLine(std::size_t index, std::string line);

    // True once start-up refused to go on; the window then closes.
    bool StartupRefused() const { return startupRefused_; }

    // --- Handlers ---
    void FormShow();
    void Button4Click();
    void EndeButtonClick();
    void Edit50Exit();
    void Edit50KeyPress(char& key);
    void Edit52Exit();
    void Edit52KeyPress(char& key);
    void Edit1KeyPress(char& key);
    void Edit2KeyPress(char& key);
    void Edit3KeyPress(char& key);
    void Edit4KeyPress(char& key);
    void Edit5KeyPress(char& key);
    void Edit6KeyPress(char& key);
    void Edit7KeyPress(char& key);
    void Edit8KeyPress(char& key);
    void Edit9KeyPress(char& key);
    void Edit10KeyPress(char& key);
    void Edit11KeyPress(char& key);
    void Edit12KeyPress(char& key);
    void Edit13KeyPress(char& key);
    void Edit14KeyPress(char& key);
    void Edit15KeyPress(char& key);
    void Edit16KeyPress(char& key);
    void Edit53KeyPress(char& key);
    // Shared by the 17 amount fields.
    void Edit1Exit(TEdit* sender);
    void Button1Click();
    void Button2Click();
    // The transfer of Button2Click before its print run: the store saved,
    // checked, and the export files written. The number of records written to
    // each; nothing when a message stopped the transfer.
    std::optional<std::size_t> TransferToHost();

    // Saves the store list to the store file (SaveStoreFile); a failure is
    // shown, and gives false. The save button and the transfer call it.
    bool SaveStore();

    // The desktop session ends; mayAsk: the session manager lets the program
    // ask now. With unsaved store lines the clerk is asked as on "Ende" where
    // that may be; else they are saved. False keeps the session going.
    bool SessionEnds(bool mayAsk);

    // Enables or disables the 17 amount fields together; disabling also makes
    // them silver. Enabling leaves the colours: the fund masks set them.
    void SetAmountEditsEnabled(bool enabled);

    // The print run at the end of the transfer, on the window's printer and
    // print dialog: exportFile is the file the transfer wrote the
    // carry-forward records to; the pages come from it as the host will read
    // it. recordCount: how many records it holds, for the print dialog's pages.
    void PrintRun(std::size_t recordCount, const std::string& exportFile);

    // What the pages print from the window: company, billing month, fund list
    // and the current texts of the contribution lines' label and group code
    // fields.
    PageValues PageValuesAt(QDate printDate) const;

protected:
    void showEvent(QShowEvent* event) override;
    // "Ende" and the window's close button: with unsaved store lines the
    // clerk is asked first whether to save them.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend const FormControls& ControlsOf(const TForm1& form);

    // Puts each amount field on (enabled, white) or off (disabled, silver) by
    // contribution line, as a fund mask says. A focused field that goes off
    // loses the focus to no other control: the caller puts it where it belongs.
    void SetAmountFieldsOn(const std::array<bool, ContributionLineCount>& on);
    // Empties the 17 amount fields and Edit52; enabled state and colour stay.
    void ClearAmountEdits();
    // Shows store line `index` in the amount fields and Edit52, or empties
    // them when the line holds nothing.
    void ShowStoredLine(std::size_t index);
    // The texts of the 17 amount fields by contribution line.
    AmountTexts ShownAmountTexts() const;
    // An amount field's key: filtered, then Enter moves on to the next line
    // of the selected fund. row: the field's contribution line.
    void AmountKeyPress(int row, char& key);

    void CreateControls(); // the form description, handlers connected
    void Refuse(QString message); // a copy: the lock holding it may go first
    // The window closes, with nothing written and the folder let go.
    void EndStartup();
    // Asks, where the store list holds unsaved lines, whether to save them
    // before the program ends: Ja saves, Nein ends without, Abbrechen keeps
    // the window. True when the program may end.
    bool AskToSaveBeforeEnd();
    // The store list holds lines that ending now would lose unasked.
    bool HoldsWorkToLose() const;

    QStringList arguments_;
    bool shown_ = false;
    bool startupRefused_ = false;
    // The store list the clerk chose to end without saving as the session
    // ended: the windows' closing that follows does not ask again.
    std::optional<TextLines> leftUnsaved_;
    DataFolderLock* lock_ = nullptr; // held from start-up until the window goes
    bool printerPlanned_ = false;
    std::unique_ptr<QPrinterCanvas> printer_;
};

// Colours of the amount fields.
QColor FieldColorOn();  // white: enabled
QColor FieldColorOff(); // silver: disabled
void SetFieldColor(QLineEdit* field, const QColor& color);
QColor FieldColor(const QLineEdit* field);

// The amount fields at work: the key filter, shared with the running-number
// field. Filters a typed character in place: "," becomes "."; a refused
// character becomes '\0' (swallowed) and the default beep sounds. Pasted text
// is not filtered: it lands in the field as it stands, and the format test
// refuses it when the field is left (a ";" or a letter too), so that no store
// line gets a stray separator.
void FilterAmountKey(char& key);

// The controls of a window, for the tests and benchmarks that drive it as a
// person would and look at what it shows. The program itself reaches them
// only through the window's handlers.
const FormControls& ControlsOf(const TForm1& form);
