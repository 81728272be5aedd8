#pragma once

// The component browser's tree: five category nodes, each with its component nodes in display
// order: the catalogue's kinds in the catalogue's order. A component node's id is its kind's id;
// a category node's id (10, 20, 40, 50, 80) is no kind's. A node's caption is also the text a
// component fitted from the browser shows in its compartment list; two captions differ from the
// catalogue names (the loading module and the Z3 plasma emitter).

#include <span>
#include <string_view>
#include <vector>

namespace kvz {

struct TreeNode {
    int id;
    const char* caption;
};

struct TreeCategory {
    TreeNode node;
    std::span<const TreeNode> components;
};

std::span<const TreeCategory> component_tree();

// The caption of the tree node with this id, category nodes included, or null.
const char* tree_caption(int id);

// Whether a caption (UTF-8) holds the searched text the way a player types it: in either case,
// Cyrillic as Latin, with "ё" and "е" as one letter, and blanks around the text ignored. A text
// of blanks only is in every caption. Bytes that are not UTF-8 stand for no letter and match
// nothing but themselves.
bool caption_contains(std::string_view caption, std::string_view text);

// The ids of the component nodes whose caption holds the text, in tree order. Category captions
// are not searched: the search finds kinds, and the tree opens their branches around them.
std::vector<int> find_in_tree(std::string_view text);

} // namespace kvz
