#pragma once

// Small JPEG images made on the spot, so the tests hold no binary fixtures.

#include <QColor>

#include <vector>

namespace kvz::test {

// A width x height JPEG filled with one colour; components 3 for colour, 1 for grey.
std::vector<unsigned char> make_jpeg(int width, int height, QColor colour, int components = 3);

// The offset of the first byte of a marker (0xFF, code) in a JPEG, or -1.
int find_marker(const std::vector<unsigned char>& jpeg, unsigned char code);

} // namespace kvz::test
