// Linked into the start-up benchmark's variant of the program that links Qt Charts directly, as
// a program without the chart plugin would: one reference to the library makes the dynamic
// linker load it, with its graphics dependencies, before main, and nothing of it runs.

#include <QChart>

extern const void* const kvarzon_charts_linked;
[[gnu::used]] const void* const kvarzon_charts_linked = &QChart::staticMetaObject;
