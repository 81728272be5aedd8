#include "flows/component_tree.h"

#include "model/catalogue.h"

#include <array>
#include <iterator>
#include <optional>
#include <string>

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

// Marks a byte that does not begin or continue a UTF-8 sequence; outside Unicode, so it equals
// no letter but another such byte.
constexpr char32_t NotUtf8 = 0x110000;

// Decodes one code point at text[at] and moves at past it.
char32_t next_code_point(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int follow = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (follow < 0 || lead >= 0xF5 || text.size() - at < static_cast<std::size_t>(follow)) {
        return NotUtf8 + lead;
    }
    char32_t point = lead & (0x3F >> follow);
    for (int i = 0; i < follow; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            return NotUtf8 + lead;
        }
        point = (point << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(follow);
    return point;
}

// One letter for every spelling the search treats alike.
char32_t fold(char32_t point) {
    if (point >= U'A' && point <= U'Z') {
        return point + (U'a' - U'A');
    }
    if (point >= U'А' && point <= U'Я') {
        return point + (U'а' - U'А');
    }
    if (point >= U'Ѐ' && point <= U'Џ') {
        point += U'ѐ' - U'Ѐ';
    }
    return point == U'ё' ? U'е' : point;
}

std::u32string folded(std::string_view text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();) {
        points.push_back(fold(next_code_point(text, at)));
    }
    return points;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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

bool caption_contains(std::string_view caption, std::string_view text) {
    return folded(caption).find(folded(trimmed(text))) != std::u32string::npos;
}

std::vector<int> find_in_tree(std::string_view text) {
    const std::u32string wanted = folded(trimmed(text));
    std::vector<int> found;
    for (const TreeCategory& category : component_tree()) {
        for (const TreeNode& node : category.components) {
            if (folded(node.caption).find(wanted) != std::u32string::npos) {
                found.push_back(node.id);
            }
        }
    }
    return found;
}

} // namespace kvz
