// word_list.cpp - the game's word array and the fill shared by the seven lists.
#include "word_list.h"

#include "wordlists/wordlists.h"

// No elements until the main routine sizes it to 910.
RtArray<RtString> WordList;

void FillWordList(const char* const (&words)[WordListSize]) {
    for (double k = 0; k < WordListSize; ++k)
        StringAssignText(ElementAt(WordList, k), words[static_cast<int>(k)]);
}
