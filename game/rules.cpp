// rules.cpp - the rules of one word: drawing the secret word, the letter
// keys, uncovering a guessed letter, the statistics of a guess, the counters
// of the miss animation, and the languages' display names.
#include "game/game.h"

#include <cmath>

namespace {

// The only bytes of the lists outside A to Z: an accented E ending two
// English words (201, capital) and seven Dutch words (233, small).
constexpr double AccentedCapitalE = 201;
constexpr double AccentedSmallE = 233;

constexpr const char* LanguageNames[7] = {
    "Italiano", "English", "Francais", "Deutsch", "Nederlands", "Espanol", "Brasileiro",
};

// Whether guessing `letter` uncovers the secret's character `secret`. The
// board offers only A to Z, so "E" stands for the accented E as well;
// without it those nine words could never be completed.
bool LetterMatches(const RtString& secret, const RtString& letter) {
    if (StringsEqual(secret, letter) == 1) return true;
    const double code = CodeOfFirstChar(secret);
    return StringEqualsText(letter, "E") == 1 &&
           (code == AccentedCapitalE || code == AccentedSmallE);
}

}  // namespace

void StartNewWord(double languageNumber) {
    (void)languageNumber;   // the word comes from whatever list WordList holds
    AttemptsLeft = 10;
    StringAssignText(DisplayedWord, "");
    const double n = std::trunc(RandomUpTo(909));
    StringAssign(SecretWord, ElementAt(WordList, n));
    WordLength = StringLength(SecretWord);
    StringAssign(DisplayedWord, ReplicateText(WordLength, "-"));
    DropOffset = 0;
}

void ResetLetterKeys() {
    for (double i = 0; i <= 25; ++i) {
        KeyRecord& key = ElementAt(Keys, i);
        StringAssign(key.Caption, CharFromCode(65 + i));
        key.State = 0;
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
    if (MissFrame >= 3) {
        MissFrame = 0;
        MissAnimating = 0;
    }
    return step;
}

RtString LanguageName(double n) {
    for (int i = 0; i < 7; ++i)
        if (n == i + 1) return LanguageNames[i];
    return "";
}
