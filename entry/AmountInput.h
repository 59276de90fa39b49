#pragma once
// The amount fields at work: the key filter shared with the running-number
// field. Pasted text is not filtered: it lands in the field as it stands, and
// the format test refuses it when the field is left (a ";" or a letter too),
// so that no store line gets a stray separator. The handlers
// Edit1KeyPress..Edit16KeyPress, Edit53KeyPress and Edit1Exit are members of
// TForm1 and live in AmountInput.cpp.

class TForm1;

// Filters a typed character in place: "," becomes "."; a refused character
// becomes '\0' (swallowed) and the default beep sounds.
void FilterAmountKey(char& key);
