#pragma once
// The system's default sound for a refused keystroke, behind a seam so tests
// can count beeps.

#include <functional>

void MessageBeep();
void SetBeepHandler(std::function<void()> handler);
