// On-screen keyboard layout: spot checks, the geometry of the rows, the
// restricted-mode flags and the joypad neighbours.
#include "wks_test_support.h"

using namespace wks_test;

namespace {

// ResetWks leaves Keys filled with the layout, which is why most tests here read it without
// calling InitKeyboardLayout. Tests that damage the table rely on the next SetUp to put it back.
class KeyboardLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWks(); }
};

// A key is as wide as its unshifted caption, at 6 pixels a character plus 10, so a one-character
// key is 16 wide.
double RightEdge(const KeyRecord& k) { return k.X + 10 + 6 * StringLength(k.Caption); }

// These keys carry the same caption with and without shift and have both flags set. They are told
// apart by index; the two Shift keys, 40 and 50, differ only in trailing spaces.
bool IsFunctionKey(int i) { return i == 13 || i == 14 || i == 28 || i == 39 || i == 40 || i == 50 || i == 53; }

}  // namespace

TEST_F(KeyboardLayoutTest, SpotChecks) {
    struct Case {
        int index;
        std::string caption, shifted;
        double x, y, state, shiftAllowed, up, down;
    };
    const Case cases[] = {
        {0, std::string(1, char(92)), std::string(1, char(124)), 0, 0, 0, 0, 51, 14},
        {2, "2", std::string(1, char(34)), 38, 0, 1, 0, 53, 16},
        {13, "del", "del", 247, 0, 1, 1, 57, 27},
        {14, "Esc", "Esc", 0, 20, 1, 1, 0, 28},
        {15, "a", "A", 31, 20, 1, 1, 1, 29},
        {28, "CapsL", "CapsL", 0, 40, 1, 1, 14, 40},
        {38, "-", "_", 214, 40, 0, 1, 24, 50},
        {39, "Enter", "Enter", 235, 40, 1, 1, 26, 50},
        {40, "Shift ", "Shift ", 0, 60, 1, 1, 28, 52},
        {50, "Shift  ", "Shift  ", 223, 60, 1, 1, 39, 56},
        {53, "          space          ", "          space          ", 38, 80, 1, 1, 43, 6},
        {57, "*", "*", 259, 80, 0, 0, 50, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.index);
        const KeyRecord& k = ElementAt(Keys, c.index);
        EXPECT_EQ(k.Caption.Bytes, c.caption);
        EXPECT_EQ(k.ShiftedCaption.Bytes, c.shifted);
        EXPECT_EQ(k.X, c.x);
        EXPECT_EQ(k.Y, c.y);
        EXPECT_EQ(k.State, c.state);
        EXPECT_EQ(k.ShiftAllowed, c.shiftAllowed);
        EXPECT_EQ(k.UpIndex, c.up);
        EXPECT_EQ(k.DownIndex, c.down);
    }
    // Spaces in a caption are what stretch these keys: 25 characters give 10 + 150 = 160, and the
    // 6 and 7 of the Shift keys give 46 and 52.
    EXPECT_EQ(RightEdge(ElementAt(Keys, 53)) - ElementAt(Keys, 53).X, 160);
    EXPECT_EQ(RightEdge(ElementAt(Keys, 40)) - ElementAt(Keys, 40).X, 46);
    EXPECT_EQ(RightEdge(ElementAt(Keys, 50)) - ElementAt(Keys, 50).X, 52);
}

TEST_F(KeyboardLayoutTest, RecordsPastTheLayoutStayEmpty) {
    for (int i = 58; i < 128; ++i) {
        const KeyRecord& k = ElementAt(Keys, i);
        EXPECT_TRUE(k.Caption.Bytes.empty() && k.ShiftedCaption.Bytes.empty()) << i;
        EXPECT_TRUE(k.X == 0 && k.Y == 0 && k.State == 0 && k.ShiftAllowed == 0 && k.UpIndex == 0 &&
                    k.DownIndex == 0)
            << i;
    }
}

TEST_F(KeyboardLayoutTest, RowsEndAt275AndKeysKeepTheirPitch) {
    struct Row {
        int first, last;
        double y;
    };
    const Row rows[] = {{0, 13, 0}, {14, 27, 20}, {28, 39, 40}, {40, 50, 60}, {51, 57, 80}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row at y " << r.y);
        // The rows hold different numbers of keys but share a right edge: key 39, "Enter", ends at
        // 235 + 10 + 30 and key 57, "*", at 259 + 16, both 275.
        EXPECT_EQ(RightEdge(ElementAt(Keys, r.last)), 275);
        for (int i = r.first; i <= r.last; ++i) {
            const KeyRecord& k = ElementAt(Keys, i);
            EXPECT_EQ(k.Y, r.y) << i;
            // The first key of a row has no left neighbour; the record before it belongs to the
            // row above, or does not exist for key 0.
            if (i > r.first) {
                const KeyRecord& prev = ElementAt(Keys, i - 1);
                // No overlap; one-character neighbours on a pitch of 19.
                EXPECT_GT(k.X, RightEdge(prev) + 1) << i;
                if (k.Caption.Bytes.size() == 1 && prev.Caption.Bytes.size() == 1) {
                    EXPECT_EQ(k.X - prev.X, 19) << i;
                }
            }
        }
    }
}

TEST_F(KeyboardLayoutTest, RestrictedFlagsFollowTheCaptions) {
    for (int i = 0; i < 58; ++i) {
        const KeyRecord& k = ElementAt(Keys, i);
        const std::string& c = k.Caption.Bytes;
        const std::string& s = k.ShiftedCaption.Bytes;
        const bool digit = c.size() == 1 && c[0] >= '0' && c[0] <= '9';
        const bool lower = c.size() == 1 && c[0] >= 'a' && c[0] <= 'z';
        const bool upper = s.size() == 1 && s[0] >= 'A' && s[0] <= 'Z';
        // State goes by the plain caption and ShiftAllowed by the shifted one, so they can differ
        // on one key: "2" has 1 and 0, because its shifted form is a quote mark, while "-" has 0
        // and 1, because its shifted form is "_".
        EXPECT_EQ(k.State, (digit || lower || IsFunctionKey(i)) ? 1 : 0) << i << " '" << c << "'";
        EXPECT_EQ(k.ShiftAllowed, (upper || s == "_" || IsFunctionKey(i)) ? 1 : 0) << i << " '" << s << "'";
        if (IsFunctionKey(i)) {
            EXPECT_EQ(c, s) << i;
        }
    }
}

// Up from the top row lands in the bottom row and down from the bottom row lands in the top one.
// The links are not mirror images, because several keys share a wide neighbour: up from key 2 goes
// to the space key, 53, but down from there goes to key 6.
TEST_F(KeyboardLayoutTest, NeighbourTable) {
    const double up[58] = {51, 52, 53, 53, 53, 53, 53, 53, 53, 53, 54, 55, 56, 57, 0,  1,  2,  3,  4,  5,
                           6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
                           28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 39, 40, 40, 43, 48, 49, 50, 50};
    const double down[58] = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                             34, 35, 36, 37, 38, 39, 39, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 50,
                             52, 53, 53, 53, 53, 53, 53, 53, 54, 55, 56, 0,  1,  6,  10, 11, 12, 13};
    for (int i = 0; i < 58; ++i) {
        EXPECT_EQ(ElementAt(Keys, i).UpIndex, up[i]) << i;
        EXPECT_EQ(ElementAt(Keys, i).DownIndex, down[i]) << i;
    }
}

TEST_F(KeyboardLayoutTest, ASecondCallRewritesTheWholeTable) {
    ElementAt(Keys, 3).Caption = "Q";
    ElementAt(Keys, 3).State = 3;
    ElementAt(Keys, 40).Caption = "Tab   ";
    // Index 80 lies past the last key, 57, so a second call must leave it alone while it rewrites
    // the records below 58.
    ElementAt(Keys, 80).Caption = "kept";
    InitKeyboardLayout();
    EXPECT_EQ(ElementAt(Keys, 3).Caption.Bytes, "3");
    EXPECT_EQ(ElementAt(Keys, 3).State, 1);
    EXPECT_EQ(ElementAt(Keys, 40).Caption.Bytes, "Shift ");
    EXPECT_EQ(ElementAt(Keys, 80).Caption.Bytes, "kept");
}

TEST_F(KeyboardLayoutTest, TooFewRecordsEndWithError9) {
    // 57 records end at index 56, one short of the last key.
    SizeArray(Keys, 57);
    EXPECT_EQ(EndCodeOf([] { InitKeyboardLayout(); }), 9);
    EXPECT_EQ(ElementAt(Keys, 56).Caption.Bytes, "/");   // everything before was written
}
