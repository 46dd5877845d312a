// word_list.h - what the seven language sources share: the procedure that
// copies a language's table into WordList.
#pragma once

#include "wordlists/wordlists.h"

// Assigns words[k] to element k of WordList for k = 0 .. 909, in ascending
// order, through the bounds-checked access: an unsized or shorter WordList
// ends the program with runtime error 9 at the first missing index.
void FillWordList(const char* const (&words)[WordListSize]);
