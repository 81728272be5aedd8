#include "model/fixed_text.h"

#include <gtest/gtest.h>

namespace kvz {
namespace {

TEST(FixedTextTest, AppendsWholeCharactersAndReportsWhatWasCut) {
    FixedText<5> text;
    EXPECT_TRUE(text.append("ab"));
    EXPECT_FALSE(text.append("жжж")); // room for one two-byte letter, not a half
    EXPECT_EQ(text, "abж");
    EXPECT_EQ(text.size(), 4u);
    EXPECT_FALSE(text.append('x') && text.append('y'));
    EXPECT_EQ(text, "abжx");
    text.assign("ok");
    EXPECT_STREQ(text.c_str(), "ok");
}

} // namespace
} // namespace kvz
