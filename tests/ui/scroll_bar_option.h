#pragma once
// The style option a scroll bar paints itself with, so a test can ask the style where the
// arrows and the thumb stand.

#include <QScrollBar>
#include <QStyleOptionSlider>

namespace kvz {

inline QStyleOptionSlider scroll_bar_option(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return option;
}

} // namespace kvz
