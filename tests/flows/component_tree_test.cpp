#include "flows/component_tree.h"
#include "model/catalogue.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kvz {
namespace {

int category_node_of(int id) {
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
    int place = 0;
    for (const TreeCategory& category : component_tree()) {
        EXPECT_FALSE(kind_exists(cat, category.node.id)) << category.node.caption;
        for (const TreeNode& node : category.components) {
            ASSERT_TRUE(kind_exists(cat, node.id)) << node.caption;
            EXPECT_TRUE(seen.insert(node.id).second) << node.caption;
            EXPECT_EQ(category_node_of(node.id), category.node.id) << node.caption;
            // The tree lists the kinds in catalogue order.
            EXPECT_EQ(cat.kinds[place++].id, node.id);
            std::string caption = node.caption;
            bool renamed = node.id == 51 || node.id == 26;
            EXPECT_EQ(caption == kind_name(cat, node.id), !renamed) << caption;
        }
    }
    EXPECT_EQ(seen.size(), 42u);
    EXPECT_STREQ(tree_caption(51), "Погрузо-разгрузочный модуль");
    EXPECT_STREQ(tree_caption(26), "Излучатель плазмы Z3");
    EXPECT_STREQ(tree_caption(80), "Боеприпасы");
    EXPECT_EQ(tree_caption(18), nullptr);
}

} // namespace
} // namespace kvz
