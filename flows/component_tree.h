#pragma once

// The component browser's tree: five category nodes, each with its component nodes in display
// order: the catalogue's kinds in the catalogue's order. A component node's id is its kind's id;
// a category node's id (10, 20, 40, 50, 80) is no kind's. A node's caption is also the text a
// component fitted from the browser shows in its compartment list; two captions differ from the
// catalogue names (the loading module and the Z3 plasma emitter).

#include <span>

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

} // namespace kvz
