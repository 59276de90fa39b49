#pragma once
// The amount fields at work: the key filter shared with the running-number
// field, and the rule that keeps pasted or dropped text to the same characters.
// The handlers Edit1KeyPress..Edit16KeyPress, Edit53KeyPress and Edit1Exit are
// members of TForm1 and live in AmountInput.cpp.

class TForm1;

// Filters a typed character in place: "," becomes "."; a refused character
// becomes '\0' (swallowed) and the default beep sounds.
void FilterAmountKey(char& key);

// Text that reaches the amount fields or Edit50 other than by typing (paste,
// drag and drop) passes only when typing would have let every character in;
// a comma becomes a point. A store line never gets a ";" this way.
void InstallAmountInputRules(TForm1& form);
