/*
 * Checks the tree of components offered to the player against the catalogue, then the text search
 * over its captions. The tree is walked category by category while a running index follows the
 * catalogue's kinds, so order, duplicates and category are tested in one pass. The search cases
 * fix how letters are matched and that kinds are returned, not categories.
 */
#include "flows/component_tree.h"
#include "model/catalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kvz {
namespace {

int category_node_of(int id) {
    // The optional result is dereferenced unchecked, so the id must belong to a known kind; the
    // caller asserts that first. Leaving out a default lets compilers warn when a category is
    // added without its node.
    switch (*category_of(id)) {
    case ComponentCategory::Engine:
        return 10;
    case ComponentCategory::Weapon:
        return 20;
    case ComponentCategory::Armour:
        return 40;
    case ComponentCategory::ExtraNode:
        return 50;
    case ComponentCategory::Ammunition:
        return 80;
    }
    return -1;
}

TEST(ComponentTree, CoversEveryKindOnceUnderItsCategory) {
    Catalogue cat;
    build_catalogue(cat);
    std::set<int> seen;
    // Runs on across categories and is not reset, since it indexes the catalogue's single list of
    // kinds.
    int place = 0;
    for (const TreeCategory& category : component_tree()) {
        // A category id must not also be a kind id, or a node id could mean either.
        EXPECT_FALSE(kind_exists(cat, category.node.id)) << category.node.caption;
        for (const TreeNode& node : category.components) {
            ASSERT_TRUE(kind_exists(cat, node.id)) << node.caption;
            // insert reports false for an id already seen, which catches a kind listed twice.
            EXPECT_TRUE(seen.insert(node.id).second) << node.caption;
            EXPECT_EQ(category_node_of(node.id), category.node.id) << node.caption;
            // The tree lists the kinds in catalogue order.
            EXPECT_EQ(cat.kinds[place++].id, node.id);
            std::string caption = node.caption;
            // These two have tree captions that differ from the catalogue name. The test also
            // fails if one of them comes to match it.
            bool renamed = node.id == 51 || node.id == 26;
            EXPECT_EQ(caption == kind_name(cat, node.id), !renamed) << caption;
        }
    }
    EXPECT_EQ(seen.size(), 42u);
    // The captions are C strings, so the text is compared and not the pointers. Category ids such
    // as 80 have captions too, while an id absent from the tree gives null.
    EXPECT_STREQ(tree_caption(51), "Погрузо-разгрузочный модуль");
    EXPECT_STREQ(tree_caption(26), "Излучатель плазмы Z3");
    EXPECT_STREQ(tree_caption(80), "Боеприпасы");
    EXPECT_EQ(tree_caption(18), nullptr);
}

struct SearchCase {
    const char* name;
    const char* caption;
    const char* text;
    bool found;
};

class CaptionSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(CaptionSearch, MatchesAsAPlayerTypes) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(caption_contains(c.caption, c.text), c.found)
        << '"' << c.text << "\" in \"" << c.caption << '"';
}

// Matching goes by whole letters: "Лазер" does contain the byte D0 in UTF-8, but half a letter
// must not match. Bytes that form no letter match just themselves. Blanks are trimmed at the ends
// of the text but count inside, so "йл" does not match across the gap between two words.
INSTANTIATE_TEST_SUITE_P(
    ComponentTree, CaptionSearch,
    testing::Values(SearchCase{"LowerCase", "Тяжелый лазер", "лазер", true},
                    SearchCase{"UpperCase", "Тяжелый лазер", "ЛАЗЕР", true},
                    SearchCase{"MixedCase", "Тяжелый лазер", "тЯжЕлЫй", true},
                    SearchCase{"YoTypedForYe", "Легкий лазер", "лёгкий", true},
                    SearchCase{"CapitalYoInCaption", "Ёмкость", "емк", true},
                    SearchCase{"LatinLetters", "Излучатель плазмы Z3", "z3", true},
                    SearchCase{"BlanksAroundIgnored", "Тяжелый лазер", "  лазер \t", true},
                    SearchCase{"BlanksInsideKept", "Тяжелый лазер", "йл", false},
                    SearchCase{"EmptyText", "Фибробетон", "", true},
                    SearchCase{"LongerThanCaption", "Оса-А6", "Оса-А6-А6", false},
                    SearchCase{"NoSuchText", "Тяжелый лазер", "пушка", false},
                    SearchCase{"CutSequenceMatchesNoLetter", "Лазер", "\xd0", false},
                    SearchCase{"ForeignBytesMatchThemselves", "a\xff\xd0", "\xFF\xd0", true}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(ComponentTree, FindsKindsNotCategories) {
    // The order is part of the expectation: 22 comes before 21, so hits are not sorted by id.
    EXPECT_EQ(find_in_tree("ЛАЗЕР"), (std::vector<int>{22, 21, 62}));
    EXPECT_EQ(find_in_tree("щит"), (std::vector<int>{43, 44}));
    EXPECT_EQ(find_in_tree("-а6"), (std::vector<int>{27, 81, 82, 83}));
    // "Двигатели" names a category only; its kinds say "двигатель".
    EXPECT_TRUE(find_in_tree("Двигатели").empty());
    // The stem finds the six engines but not 15, which is a sail.
    EXPECT_EQ(find_in_tree("двигател"), (std::vector<int>{11, 12, 13, 14, 16, 17}));
    EXPECT_TRUE(find_in_tree("нет такого").empty());
    // A single blank is trimmed to empty text, which matches all 42 kinds.
    EXPECT_EQ(find_in_tree(" ").size(), 42u);
}

} // namespace
} // namespace kvz
