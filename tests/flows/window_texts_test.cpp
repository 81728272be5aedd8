#include "flows/window_texts.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kvz {
namespace {

// A front end looks a text up by region and key, so a key given twice would hide one of the
// texts behind the other.
TEST(WindowTextsTest, EveryRegionAndKeyNamesOneText) {
    std::set<std::string> regions;
    for (const WindowRegionTexts& region : window_texts()) {
        EXPECT_TRUE(regions.insert(region.region).second) << region.region;
        std::set<std::string> keys;
        for (const WindowText& text : region.texts) {
            EXPECT_TRUE(keys.insert(text.key).second) << region.region << '.' << text.key;
            EXPECT_NE(std::string(text.text), "") << region.region << '.' << text.key;
        }
    }
}

} // namespace
} // namespace kvz
