// loading_test.cpp - how a word list goes into WordList: every element
// replaced, in ascending order, and a missing element ends the program with
// runtime error 9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/headless.h"
#include "wordlists/wordlists.h"

namespace {

// Checks the loaders against their own output: before each test the fixture loads every language
// into a newly sized WordList and keeps the result in fresh_, and the tests then load over stale,
// foreign, altered or too short arrays and compare. WordList is shared by all loaders and tests,
// so each test sizes it before it loads. Size is the element count a complete load needs.
constexpr int Size = 910;

struct Language {
    const char* Name;
    void (*Load)();
};

// The order matters: fresh_ is filled in the same order, and one test picks German from it by the
// fixed index 3.
const Language languages[] = {
    {"Italian", LoadItalianWords}, {"English", LoadEnglishWords},
    {"French", LoadFrenchWords},   {"German", LoadGermanWords},
    {"Dutch", LoadDutchWords},     {"Spanish", LoadSpanishWords},
    {"Brazilian", LoadBrazilianWords},
};

std::vector<std::string> Contents() {
    std::vector<std::string> words;
    // Walks the actual length, not Size, so a shortened array gives a shorter vector.
    for (double k = 0; k < ArrayLength(WordList); ++k) words.push_back(ElementAt(WordList, k).Bytes);
    return words;
}

class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        ClearRuntimeError();
        // What each list writes into a fresh array, to compare against.
        for (const Language& l : languages) {
            SizeArray(WordList, Size);
            l.Load();
            fresh_.push_back(Contents());
        }
    }
    // The last test leaves WordList with 909 elements, so the full size is put back.
    void TearDown() override { SizeArray(WordList, Size); }

    std::vector<std::vector<std::string>> fresh_;
};

TEST_F(Loading, NoWordOfAStaleFillSurvives) {
    for (size_t n = 0; n < std::size(languages); ++n) {
        SCOPED_TRACE(languages[n].Name);
        SizeArray(WordList, Size);
        // Every element gets its own marker, so an index the loader skipped would show up as a
        // difference from fresh_.
        for (double k = 0; k < Size; ++k)
            StringAssignText(ElementAt(WordList, k), ("stale" + std::to_string(int(k))).c_str());
        languages[n].Load();
        EXPECT_EQ(Contents(), fresh_[n]);
    }
}

TEST_F(Loading, AnotherLanguageReplacesEveryWordOfTheFirst) {
    for (size_t first = 0; first < std::size(languages); ++first)
        for (size_t second = 0; second < std::size(languages); ++second) {
            SCOPED_TRACE(std::string(languages[first].Name) + " then " + languages[second].Name);
            SizeArray(WordList, Size);
            languages[first].Load();
            languages[second].Load();
            EXPECT_EQ(Contents(), fresh_[second]);
        }
}

TEST_F(Loading, ItalianThenEnglishEndsWithTheEnglishEnds) {
    SizeArray(WordList, Size);
    LoadItalianWords();
    // Literal words tie the check to known content, because fresh_ comes from the same loaders and
    // would share their mistakes.
    EXPECT_EQ(ElementAt(WordList, 0).Bytes, "ABARICA");
    EXPECT_EQ(ElementAt(WordList, 909).Bytes, "TORTA");
    LoadEnglishWords();
    EXPECT_EQ(ElementAt(WordList, 0).Bytes, "ABALONE");
    EXPECT_EQ(ElementAt(WordList, 909).Bytes, "LINUX");
}

TEST_F(Loading, WordsAreCopiesThatTheArrayOwns) {
    // Changing an element must leave the list itself as it was.
    SizeArray(WordList, Size);
    LoadGermanWords();
    StringAssignText(ElementAt(WordList, 0), "XXXX");
    // One element is replaced whole and another changed in place. If either shared storage with
    // the loader's own words, the second load would bring the change back.
    ElementAt(WordList, 690).Bytes[0] = 'Q';
    LoadGermanWords();
    EXPECT_EQ(Contents(), fresh_[3]);
}

TEST_F(Loading, AMissingElementEndsTheProgramWithErrorNineAfterTheLowerIndices) {
    struct Case {
        bool Sized;
        double Elements;
    };
    // 909 lacks just the last element, and the unsized case starts from a default-constructed
    // array.
    const Case cases[] = {{false, 0}, {true, 0}, {true, 1}, {true, 455}, {true, 909}};
    for (size_t n = 0; n < std::size(languages); ++n)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(languages[n].Name) + (c.Sized ? " sized " : " unsized ") +
                         std::to_string(int(c.Elements)));
            WordList = RtArray<RtString>{};
            if (c.Sized) SizeArray(WordList, c.Elements);
            ClearRuntimeError();
            // Stays -1 when the load returns normally, so a missing exception fails the comparison
            // with 9.
            double code = -1;
            try {
                languages[n].Load();
            } catch (const ProgramEnded& ended) {
                code = ended.ErrorCode;
            }
            EXPECT_EQ(code, 9);
            EXPECT_EQ(LastRuntimeError(), 9);
            // Written in ascending order, so every index below the first
            // missing one already holds its word.
            ASSERT_EQ(ArrayLength(WordList), c.Elements);
            // With 455 elements, indices 0..454 must hold their words and the write to 455 must be
            // the one that fails.
            std::vector<std::string> expected(fresh_[n].begin(), fresh_[n].begin() + int(c.Elements));
            EXPECT_EQ(Contents(), expected);
        }
}

}  // namespace
