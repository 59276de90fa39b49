#pragma once
// The rules that keep typed amounts in the amount text form: which keys an
// amount field (and the running-number field) takes, which texts may leave a
// field, and where Enter goes next, so that a clerk enters a fund's lines
// without touching the mouse.

#include <string>
#include <string_view>

inline constexpr char KeyEnter = '\r';
inline constexpr char KeyBackspace = '\b';

// The characters amount texts are made of: digits, "." and "-".
bool IsAmountCharacter(char c);

// The key filter: "," becomes "." (the decimal key of a German keyboard);
// amount characters, Enter and Backspace pass; every other key gives '\0',
// which means refused.
char FilteredAmountKey(char key);

// The cents field of the export holds 11 digits, two of them after the point.
inline constexpr int MaxAmountIntegerDigits = 9;

// The test on leaving an amount field: an amount text whose digits before the
// point fit the export. "", "-", ".", "120." and ".5" pass.
bool IsAcceptedAmountFormat(std::string_view text);


// Line 0050 (Insolvenzgeldumlage) is not reported for the billing month
// January 2012. billingMonth: MMYY, as the master data gives it.
bool IsJanuary2012(const std::string& billingMonth);

// The contribution line (1..17) whose amount field Enter in the amount field
// of `row` moves to. Only the lines of the selected fund's kind are visited,
// top to bottom, and the last returns to the first.
int EnterJumpTarget(int row, bool minijobFund, bool january2012);
