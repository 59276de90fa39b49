#pragma once
// The 17 contribution lines of the window, numbered 1 to 17 from top to bottom.
// Every part of the program that speaks of "contribution line N" (the window,
// the fund masks, the store line, the record slots, the protocol) uses this
// table, so the relation between row, fields and store field stands in one place.

#include <array>

struct ContributionLine {
    int Row;                 // 1..17, top to bottom in the window
    int Top;                 // y of the row in the window's client area
    const char* LabelField;  // read-only label edit
    const char* LabelText;   // UTF-8 source text of the label
    const char* GroupField;  // read-only group code edit
    const char* GroupCode;   // UTF-8 source text; empty for rows 14, 15 and 17
    const char* AmountField; // the amount edit the user types into
    int StoreField;          // field of the store line that holds the amount
};

inline constexpr int ContributionLineCount = 17;

// The lines other rules name: the first line of each kind of fund, the EP line
// kept at the record's tail, line 0050, and the balance line.
inline constexpr int Line1000 = 1;
inline constexpr int Line6000 = 4;
inline constexpr int LineEP = 13;
inline constexpr int Line0050 = 16;
inline constexpr int LineBalance = 17;

// Row 16 (0050) is typed into Edit53 and kept in store field 19, after the
// legal-area field; row 17, the balance, is Edit16 in store field 17.
inline constexpr std::array<ContributionLine, ContributionLineCount> ContributionLines = {{
    {1, 160, "Edit33", "Beiträge zur KV - allgemeiner Beitrag -", "Edit17", "1000", "Edit1", 2},
    {2, 184, "Edit34", "Beiträge zur KV - erhöhter Beitrag -", "Edit18", "2000", "Edit2", 3},
    {3, 208, "Edit35", "Beiträge zur KV - ermäßigter Beitrag -", "Edit19", "3000", "Edit3", 4},
    {4, 232, "Edit36", "Beiträge zur KV - geringfügig Besch. -", "Edit20", "6000", "Edit4", 5},
    {5, 256, "Edit37", "Beiträge zur RV - voller Beitrag -", "Edit21", "0100", "Edit5", 6},
    {6, 280, "Edit38", "Beiträge zur RV - halber Beitrag -", "Edit22", "0300", "Edit6", 7},
    {7, 304, "Edit39", "Beiträge zur RV - geringfügig Besch. -", "Edit23", "0500", "Edit7", 8},
    {8, 328, "Edit40", "Beiträge zur AV - voller Beitrag -", "Edit24", "0010", "Edit8", 9},
    {9, 352, "Edit41", "Beiträge zur AV - halber Beitrag -", "Edit25", "0020", "Edit9", 10},
    {10, 376, "Edit42", "Beiträge zur PV", "Edit26", "0001", "Edit10", 11},
    {11, 400, "Edit43", "Umlagebeiträge Krankheit", "Edit27", "U1", "Edit11", 12},
    {12, 424, "Edit44", "Umlagebeiträge Mutterschaft", "Edit28", "U2", "Edit12", 13},
    {13, 448, "Edit45", "Einh. Pauschsteuer 2% (Minijob-Zentrale)", "Edit29", "EP", "Edit13", 14},
    {14, 480, "Edit46", "Beiträge zur KV freiwillig Versicherte", "Edit30", "", "Edit14", 15},
    {15, 504, "Edit47", "Beiträge zur PV freiwillig Versicherte", "Edit31", "", "Edit15", 16},
    {16, 536, "Edit55", "Insolvenzgeldumlage", "Edit54", "0050", "Edit53", 19},
    {17, 568, "Edit48", "Zu zahlender Betrag / Guthaben", "Edit32", "", "Edit16", 17},
}};
