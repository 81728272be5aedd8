#pragma once

// The photograph of the About window: a 150 x 150 colour JPEG painted by the picture generator
// at build time and compiled into the program as a Qt resource, so the window needs no file
// beside it. Empty if the resource is missing.

#include <span>

std::span<const unsigned char> about_photo_jpeg();
