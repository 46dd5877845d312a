// wordlists_test.cpp - what each of the seven word lists holds, computed from
// the words a member actually writes into WordList.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/headless.h"
#include "wordlists/wordlists.h"

namespace {

// Compares each loaded list with a hand-written description of it in the cases table: counts by
// length, end words, accented words, sorted runs, length groups, repeats and first letters. Every
// test walks the table, loads the language afresh through Loaded() and checks one kind of fact;
// some tests skip a language whose entry leaves that fact empty. The facts overlap, so changing
// one word in a list can call for edits in several fields of its entry.
constexpr int Size = 910;

// Words First..Last stand in ascending byte order, except the first words,
// which lead the run out of that order. The order breaks right after Last.
struct AscendingRun {
    // Both ends are inclusive. The ascending part begins at First plus the number of leaders, so a
    // run from 61 with one leader starts ascending at 62.
    int First, Last;
    std::vector<const char*> Leaders;
    const char* FirstWord;   // first word of the ascending part
    const char* LastWord;
};

// Indices First..Last hold exactly the words of this many letters.
struct LengthGroup {
    // Both ends are inclusive, and the groups of a language must join up from index 0 to 909.
    int First, Last, Length;
};

// A word with a byte outside "A".."Z".
struct OddWord {
    int Index;
    const char* Word;
};

struct Case {
    const char* Language;
    void (*Load)();
    // Slot n counts the words of n + 4 letters, and the four numbers add up to 910, as in 41 + 127
    // + 236 + 506 for Italian.
    int CountByLength[4];   // 4, 5, 6 and 7 letters
    const char* Element0;
    const char* Element909;
    std::vector<OddWord> OddWords;
    std::vector<AscendingRun> Runs;
    std::vector<LengthGroup> Groups;
    // Holds every position of the word, the first included, in ascending order.
    std::vector<int> Repeated;   // indices of the one word held more than once
    const char* RepeatedWord;
    // -1 means the list has no such word, and its test passes the language over.
    int FreeIndex = -1, FreeLength = 0;   // the word we chose ourselves
    // Either empty, which skips the check, or complete with all 26 letters: the maps are compared
    // whole, so letters without words need an explicit 0.
    std::map<char, int> FirstLetters;     // words led by each letter, when known
};

const Case cases[] = {
    {"Italian", LoadItalianWords, {41, 127, 236, 506}, "ABARICA", "TORTA",
     {},
     {{0, 895, {}, "ABARICA", "ZOTICA"}},
     {}, {}, nullptr, 896, 5, {}},
    {"English", LoadEnglishWords, {1, 1, 447, 461}, "ABALONE", "LINUX",
     {{253, "FIANC\311"}, {559, "NAIVET\311"}},
     {{0, 907, {}, "ABALONE", "ZIGZAG"}},
     {}, {}, nullptr, 908, 4, {}},
    {"French", LoadFrenchWords, {51, 132, 270, 457}, "ABATTES", "VICIE",
     {},
     {{0, 909, {}, "ABATTES", "VICIE"}},
     {}, {}, nullptr, -1, 0,
     {{'A', 48}, {'B', 48}, {'C', 48}, {'D', 48}, {'E', 48}, {'F', 48}, {'G', 48},
      {'H', 48}, {'I', 41}, {'J', 35}, {'K', 3}, {'L', 48}, {'M', 48}, {'N', 45},
      {'O', 48}, {'P', 48}, {'Q', 8}, {'R', 48}, {'S', 48}, {'T', 48}, {'U', 12},
      {'V', 46}, {'W', 0}, {'X', 0}, {'Y', 0}, {'Z', 0}}},
    {"German", LoadGermanWords, {70, 182, 302, 356}, "AALE", "ZWANZIG",
     {},
     {},
     {{0, 69, 4}, {70, 251, 5}, {252, 553, 6}, {554, 909, 7}},
     {690, 896}, "WASSERN", -1, 0, {}},
    {"Dutch", LoadDutchWords, {51, 135, 266, 458}, "AALT", "ZUTPHEN",
     {{113, "BOUCL\351"}, {159, "CONT\351"}, {655, "RAP\351"}, {657, "RATIN\351"},
      {684, "ROS\351"}, {699, "SANT\351"}, {873, "WENG\351"}},
     {{0, 909, {}, "AALT", "ZUTPHEN"}},
     {}, {}, nullptr, -1, 0, {}},
    {"Spanish", LoadSpanishWords, {55, 170, 345, 340}, "AFEA", "NIVELEN",
     {},
     {{0, 54, {}, "AFEA", "ZOPA"},
      {55, 224, {}, "ADELA", "ZURRO"},
      {225, 569, {}, "ABDICA", "ZAPABA"},
      {570, 909, {}, "ABNEGAR", "NIVELEN"}},
     {{0, 54, 4}, {55, 224, 5}, {225, 569, 6}, {570, 909, 7}},
     {}, nullptr, -1, 0, {}},
    {"Brazilian", LoadBrazilianWords, {61, 184, 377, 288}, "ABEL", "INEBRIO",
     {},
     {{0, 60, {}, "ABEL", "VOES"},
      {61, 244, {"JORGE"}, "ABAFA", "ZURRA"},
      {245, 621, {"JUNIOR", "SANDRA", "SANTOS"}, "ABALOU", "ZELARA"},
      {622, 909, {"ESTADOS", "JAMAICA", "MORGADO", "NORUEGA", "RORAIMA", "TURQUIA"},
       "ABOLETA", "INEBRIO"}},
     {{0, 60, 4}, {61, 244, 5}, {245, 621, 6}, {622, 909, 7}},
     {}, nullptr, -1, 0, {}},
};

bool IsCapital(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// Byte-wise, as the game compares: 201 and 233 sort after every capital.
bool ByteLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Without the cast, a platform with signed char would read 201 as -55 and sort it before
        // 'A'.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    // A word that is the beginning of another sorts first. Equal words are not less, so two equal
    // neighbours break a run.
    return a.size() < b.size();
}

class WordListFacts : public ::testing::Test {
protected:
    // Loads one language into a freshly sized array and returns its words.
    static std::vector<std::string> Loaded(const Case& c) {
        // Starting from a reset state and a newly sized array keeps words of the previous language
        // out of the result.
        HeadlessReset();
        SizeArray(WordList, Size);
        c.Load();
        EXPECT_EQ(ArrayLength(WordList), Size) << "a list must not resize WordList";
        std::vector<std::string> words;
        for (double k = 0; k < Size; ++k) words.push_back(ElementAt(WordList, k).Bytes);
        return words;
    }
};

TEST_F(WordListFacts, WordsHaveFourToSevenLettersInTheStatedCountsAndEnds) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        int counts[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < words.size(); ++k) {
            size_t n = words[k].size();
            // Must stop the test here: a length outside 4..7 would index past the ends of counts
            // below.
            ASSERT_TRUE(n >= 4 && n <= 7) << "index " << k << ": \"" << words[k] << "\"";
            ++counts[n - 4];
        }
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(counts[n], c.CountByLength[n]) << (n + 4) << "-letter words";
        EXPECT_EQ(words[0], c.Element0);
        EXPECT_EQ(words[909], c.Element909);
    }
}

TEST_F(WordListFacts, OnlyTheAccentedWordsHoldAByteOutsideAToZAndOnlyAsTheirLast) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        std::set<int> odd;
        for (int k = 0; k < Size; ++k)
            for (size_t i = 0; i < words[k].size(); ++i)
                if (!IsCapital(words[k][i])) {
                    odd.insert(k);
                    // Fails for an odd byte anywhere before the end of the word, which also rules
                    // out two of them in one word.
                    EXPECT_EQ(i, words[k].size() - 1) << "index " << k << " byte " << i;
                }
        std::set<int> stated;
        for (const OddWord& w : c.OddWords) {
            stated.insert(w.Index);
            EXPECT_EQ(words[w.Index], w.Word) << "index " << w.Index;
        }
        // Comparing the sets works both ways: an accented word missing from the table fails, and
        // so does a listed index whose word is plain capitals.
        EXPECT_EQ(odd, stated);
    }
}

TEST_F(WordListFacts, RunsStandInByteOrderBehindTheirLeaders) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        for (const AscendingRun& r : c.Runs) {
            SCOPED_TRACE("run from index " + std::to_string(r.First));
            // For the Brazilian run from 245 with three leaders this is 248, where "ABALOU" must
            // stand.
            int start = r.First + static_cast<int>(r.Leaders.size());
            for (size_t i = 0; i < r.Leaders.size(); ++i) {
                int k = r.First + static_cast<int>(i);
                EXPECT_EQ(words[k], r.Leaders[i]) << "index " << k;
                // A leader has to sort after the first ascending word; otherwise it would belong
                // to the ascending part and First or Leaders would be stated wrongly.
                EXPECT_TRUE(ByteLess(words[start], words[k]))
                    << "leader \"" << words[k] << "\" would fit in order before \"" << words[start] << "\"";
            }
            EXPECT_EQ(words[start], r.FirstWord);
            EXPECT_EQ(words[r.Last], r.LastWord);
            for (int k = start; k < r.Last; ++k)
                EXPECT_TRUE(ByteLess(words[k], words[k + 1]))
                    << "index " << k << " \"" << words[k] << "\" then \"" << words[k + 1] << "\"";
            // A run that ends at 909 has no following word to compare.
            if (r.Last + 1 < Size) {
                // Proves that Last is as far as the run goes: in Spanish, "ZOPA" at 54 is followed
                // by "ADELA" at 55.
                EXPECT_FALSE(ByteLess(words[r.Last], words[r.Last + 1]))
                    << "the order should break after index " << r.Last;
            }
        }
    }
}

TEST_F(WordListFacts, WordsStandGroupedByLength) {
    for (const Case& c : cases) {
        if (c.Groups.empty()) continue;
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        // First index not yet covered. For German it goes 0, 70, 252, 554 and ends at 910, so a
        // gap, an overlap or a short last group shows.
        int next = 0;
        for (const LengthGroup& g : c.Groups) {
            EXPECT_EQ(g.First, next) << "groups must cover the list without a gap";
            for (int k = g.First; k <= g.Last; ++k)
                EXPECT_EQ(words[k].size(), static_cast<size_t>(g.Length)) << "index " << k;
            next = g.Last + 1;
        }
        EXPECT_EQ(next, Size);
    }
}

TEST_F(WordListFacts, NoWordIsHeldTwiceButTheOneStatedRepeat) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        std::map<std::string, std::vector<int>> where;
        for (int k = 0; k < Size; ++k) where[words[k]].push_back(k);
        std::vector<int> repeated;
        std::string repeatedWord;
        for (const auto& [word, at] : where)
            if (at.size() > 1) {
                // Positions were collected in ascending order, so they match the table directly. A
                // second repeated word would add its indices and fail the comparison.
                repeated.insert(repeated.end(), at.begin(), at.end());
                repeatedWord = word;
            }
        EXPECT_EQ(repeated, c.Repeated);
        // A word held r times takes away r - 1 distinct entries: German holds one word twice,
        // which leaves 909, and the other lists keep 910.
        size_t distinct = Size - (c.Repeated.empty() ? 0 : c.Repeated.size() - 1);
        EXPECT_EQ(where.size(), distinct);
        // Lists without a repeat have a null pointer here, which must not be compared with a
        // std::string.
        if (c.RepeatedWord) {
            EXPECT_EQ(repeatedWord, c.RepeatedWord);
        }
    }
}

TEST_F(WordListFacts, FirstLettersLeadTheStatedNumbersOfWords) {
    for (const Case& c : cases) {
        if (c.FirstLetters.empty()) continue;
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        std::map<char, int> led;
        // Seeds every letter with 0, so that letters leading no word still match the zeros in the
        // table. A word starting with any other byte would add an extra key and fail.
        for (char letter = 'A'; letter <= 'Z'; ++letter) led[letter] = 0;
        for (const std::string& w : words) ++led[w[0]];
        EXPECT_EQ(led, c.FirstLetters);
    }
}

TEST_F(WordListFacts, OurOwnWordHasTheLengthLeftForItInCapitals) {
    for (const Case& c : cases) {
        if (c.FreeIndex < 0) continue;
        SCOPED_TRACE(c.Language);
        std::vector<std::string> words = Loaded(c);
        // The word itself is not stated, only its length and capitals, so it can be exchanged. The
        // other tests still bind it: it must not repeat another word, and it must not sort after
        // the word before it, because the run is stated to end there.
        const std::string& w = words[c.FreeIndex];
        EXPECT_EQ(w.size(), static_cast<size_t>(c.FreeLength)) << "\"" << w << "\"";
        for (char b : w) {
            EXPECT_TRUE(IsCapital(b)) << "\"" << w << "\"";
        }
    }
}

}  // namespace
