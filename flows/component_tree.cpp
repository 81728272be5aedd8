#include "flows/component_tree.h"

#include "model/catalogue.h"

#include <array>
#include <iterator>
#include <optional>

namespace kvz {
namespace {

// In the order of ComponentCategory.
constexpr TreeNode CategoryNodes[] = {
    {10, "Двигатели"}, {20, "Оружие"}, {40, "Броня"}, {50, "Прочее"}, {80, "Боеприпасы"},
};
constexpr int CategoryCount = static_cast<int>(std::size(CategoryNodes));

// The two kinds whose tree caption is not their catalogue name.
constexpr TreeNode OwnCaptions[] = {
    {51, "Погрузо-разгрузочный модуль"},
    {26, "Излучатель плазмы Z3"},
};

const char* caption_of(const ComponentKind& kind) {
    for (const TreeNode& own : OwnCaptions) {
        if (own.id == kind.id) {
            return own.caption;
        }
    }
    return kind.name;
}

// The catalogue lists its kinds in the tree's order; each category takes its kinds from there.
// Built in place once: the categories' spans point into the nodes.
class Tree {
public:
    Tree() {
        Catalogue catalogue;
        build_catalogue(catalogue);
        std::size_t place = 0;
        for (int c = 0; c < CategoryCount; ++c) {
            const std::size_t first = place;
            for (const ComponentKind& kind : catalogue.kinds) {
                const std::optional<ComponentCategory> category = category_of(kind.id);
                if (kind.id != -1 && category && static_cast<int>(*category) == c &&
                    place < nodes.size()) {
                    nodes[place++] = {kind.id, caption_of(kind)};
                }
            }
            categories[static_cast<std::size_t>(c)] = {
                CategoryNodes[c], std::span<const TreeNode>(nodes).subspan(first, place - first)};
        }
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    std::array<TreeNode, KindPlaces> nodes{};
    std::array<TreeCategory, CategoryCount> categories{};
};

const Tree& tree() {
    static const Tree built;
    return built;
}

} // namespace

std::span<const TreeCategory> component_tree() {
    return tree().categories;
}

const char* tree_caption(int id) {
    for (const TreeCategory& category : component_tree()) {
        if (category.node.id == id) {
            return category.node.caption;
        }
        for (const TreeNode& node : category.components) {
            if (node.id == id) {
                return node.caption;
            }
        }
    }
    return nullptr;
}

} // namespace kvz
