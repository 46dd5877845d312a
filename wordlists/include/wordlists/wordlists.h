// wordlists.h - the seven built-in word lists, 910 words each.
//
// Each LoadXxxWords overwrites all WordListSize elements of WordList (indices
// 0..909) through the bounds-checked access; WordList must have been sized
// first.
#pragma once

#include "runtime/runtime.h"

// Words in every list, and so the size the game gives WordList.
constexpr int WordListSize = 910;

extern RtArray<RtString> WordList;

void LoadItalianWords();     // language 1, "Italiano"
void LoadEnglishWords();     // language 2, "English"
void LoadFrenchWords();      // language 3, "Francais"
void LoadGermanWords();      // language 4, "Deutsch"
void LoadDutchWords();       // language 5, "Nederlands"
void LoadSpanishWords();     // language 6, "Espanol"
void LoadBrazilianWords();   // language 7, "Brasileiro"
