// rules.cpp - the rules of one word: drawing the secret word, the letter
// keys, uncovering a guessed letter, the statistics of a guess, the counters
// of the miss animation, and the languages' display names.
#include "game/game.h"

#include <cmath>
#include <iterator>

namespace {

constexpr const char* LanguageNames[] = {
    "Italiano", "English", "Francais", "Deutsch", "Nederlands", "Espanol", "Brasileiro",
};
static_assert(std::size(LanguageNames) == LanguageCount);

// Whether guessing `letter` uncovers the secret's character `secret`. The
// board offers only A to Z, so a letter stands as well for the accented
// letters (in either case) that the font draws as it. The only such bytes in
// the lists are an accented E ending two English words (201, capital) and
// seven Dutch ones (233, small), which could otherwise never be completed.
bool LetterMatches(const RtString& secret, const RtString& letter) {
    if (StringsEqual(secret, letter) == 1) return true;
    const double code = CodeOfFirstChar(secret);
    const double guess = CodeOfFirstChar(letter);
    if (code < 128 || StringLength(letter) != 1 || guess < 'A' || guess > 'Z') return false;
    const double folded = FoldLatin1(code);
    return folded == guess || folded == guess + ('a' - 'A');
}

}  // namespace

void StartNewWord(double languageNumber) {
    (void)languageNumber;   // the word comes from whatever list WordList holds
    AttemptsLeft = AttemptsPerWord;
    StringAssignText(DisplayedWord, "");
    const double n = std::trunc(RandomUpTo(WordListSize - 1));
    StringAssign(SecretWord, ElementAt(WordList, n));
    WordLength = StringLength(SecretWord);
    StringAssign(DisplayedWord, ReplicateText(WordLength, "-"));
    DropOffset = 0;
}

void ResetLetterKeys() {
    for (double i = 0; i < LetterKeyCount; ++i) {
        KeyRecord& key = ElementAt(Keys, i);
        StringAssign(key.Caption, CharFromCode('A' + i));
        key.State = LetterFree;
    }
}

double RevealLetter() {
    double count = 0;
    for (double i = 0; i <= WordLength - 1; ++i) {
        const RtString secret = Substring(SecretWord, i, 1);
        if (StringEqualsText(Substring(DisplayedWord, i, 1), "-") == 1 &&
            LetterMatches(secret, ChosenLetter)) {
            // The secret's own byte goes in, so the shown word can equal it.
            StringAssign(DisplayedWord, ReplaceCharAt(DisplayedWord, i, secret));
            count = count + 1;
        }
    }
    return count;
}

void MakeGuess() {
    const double count = RevealLetter();
    if (count != 0) {
        TotLetters = TotLetters + 1;
    } else {
        AttemptsLeft = AttemptsLeft - 1;
        MissAnimating = 1;
        TotErrors = TotErrors + 1;
    }
    TotAttempts = TotAttempts + 1;
}

double StepMissAnimation() {
    MissFrame = MissFrame + 1;
    DropOffset = DropOffset + 1;
    const double step = MissFrame;
    if (MissFrame >= MissStepCount) {
        MissFrame = 0;
        MissAnimating = 0;
    }
    return step;
}

RtString LanguageName(double n) {
    for (int i = 0; i < LanguageCount; ++i)
        if (n == i + 1) return LanguageNames[i];
    return "";
}
