/*
 * Switches the whole application between the desktop's look and two schemes drawn in one fixed
 * style, and keeps widgets with colours of their own in step. Applying a scheme sets the
 * application's style first and its palette second. The resulting palette or style events reach
 * each follower's event filter, which works out its widget's colours again from the parent's
 * palette. The only state kept between schemes is the desktop style's name. The rest turns schemes
 * into text keys and back, and picks text colours readable on a given background.
 */
#include "ui/colour_scheme.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <utility>

namespace kvz {
namespace {

// The light and dark schemes are drawn by Fusion, which paints every colour of a palette; the
// desktop's style may take its colours from elsewhere and ignore them.
constexpr auto SchemeStyle = "Fusion";

QPalette darkPalette() {
    const QColor window(45, 45, 48);
    const QColor base(30, 30, 32);
    const QColor text(230, 230, 230);
    const QColor dimmed(128, 128, 128);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    // lighter(115) scales the brightness by 1.15, so (45, 45, 48) becomes about (52, 52, 55), just
    // enough to tell alternate rows apart.
    dark.setColor(QPalette::AlternateBase, window.lighter(115));
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, QColor(255, 90, 90));
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 42));
    dark.setColor(QPalette::Dark, QColor(25, 25, 27));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::Highlight, QColor(42, 110, 190));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::LinkVisited, QColor(170, 140, 255));
    // The calls above name no colour group and so set every group, Disabled included; these
    // overrides must come after them or they would be lost.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, dimmed);
    }
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(70, 70, 74));
    return dark;
}

// The style the desktop gave the program, taken before any scheme replaced it.
QString& desktopStyle() {
    static QString name;
    return name;
}

// Belongs to its widget as a child object, so it needs no other owner and goes when the widget
// goes.
class PaletteFollower final : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void(const QPalette&, QPalette&)> adjust)
        : QObject(widget), widget(widget), adjust(std::move(adjust)) {
        widget->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ParentChange:
        case QEvent::StyleChange:
            // setPalette() in apply() sends the widget a PaletteChange of its own; without the
            // flag that event would call apply() again without end.
            if (watched == widget && !applying) {
                apply();
            }
            break;
        default:
            break;
        }
        // The event is only observed, so the widget still handles it itself.
        return false;
    }

private:
    void apply() {
        applying = true;
        // Only the adjusted colours are the widget's own; every other colour still comes from
        // its parent, so a new scheme reaches it and the filter above hears of it.
        const QPalette inherited = widget->parentWidget() ? widget->parentWidget()->palette()
                                                          : QApplication::palette(widget.data());
        QPalette own;
        // adjust reads the parent's palette, not the widget's, which already holds the last
        // adjustment: a colour made lighter each time would otherwise drift with every change.
        adjust(inherited, own);
        widget->setPalette(own);
        applying = false;
    }

    QPointer<QWidget> widget;
    std::function<void(const QPalette&, QPalette&)> adjust;
    bool applying = false;
};

} // namespace

void applyColourScheme(ColourScheme scheme) {
    // Only the first call records the name; with a scheme in force, a later one would record
    // Fusion and lose the way back to the desktop's style.
    if (desktopStyle().isEmpty()) {
        desktopStyle() = QApplication::style()->name();
    }
    switch (scheme) {
    case ColourScheme::Desktop:
        if (QApplication::style()->name() != desktopStyle()) {
            QApplication::setStyle(desktopStyle());
        }
        // An empty palette stands for the desktop's own.
        QApplication::setPalette(QPalette());
        return;
    case ColourScheme::Light:
    case ColourScheme::Dark:
        if (QApplication::style()->name().compare(QLatin1String(SchemeStyle),
                                                  Qt::CaseInsensitive) != 0) {
            QApplication::setStyle(QStyleFactory::create(QLatin1String(SchemeStyle)));
        }
        // The style must be set by now, as standardPalette() is asked of whichever style is
        // current.
        QApplication::setPalette(scheme == ColourScheme::Dark
                                     ? darkPalette()
                                     : QApplication::style()->standardPalette());
        return;
    }
}

QString schemeKey(ColourScheme scheme) {
    switch (scheme) {
    case ColourScheme::Light:
        return QStringLiteral("light");
    case ColourScheme::Dark:
        return QStringLiteral("dark");
    case ColourScheme::Desktop:
        break;
    }
    return QStringLiteral("desktop");
}

// Matching is exact, and an unknown or empty key gives Desktop.
ColourScheme schemeFromKey(const QString& key) {
    if (key == QLatin1String("light")) {
        return ColourScheme::Light;
    }
    return key == QLatin1String("dark") ? ColourScheme::Dark : ColourScheme::Desktop;
}

// Use it once per widget: each follower replaces the widget's whole own palette, so two would
// overwrite each other's colours.
void followPalette(QWidget* widget, std::function<void(const QPalette&, QPalette&)> adjust) {
    new PaletteFollower(widget, std::move(adjust));
}

QColor textBackground(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) != nullptr) {
        const QColor base = widget->palette().color(QPalette::Base);
        // A translucent Base lets the parent show through, so the parent's Window colour is the
        // better answer when there is a parent.
        if (base.alpha() == 255 || widget->parentWidget() == nullptr) {
            return base;
        }
        widget = widget->parentWidget();
    }
    return widget->palette().color(QPalette::Window);
}

QColor changeColour(ChangeTone tone, const QColor& background) {
    // The dark scheme's window (45, 45, 48) has a lightness of about 0.18 and gets the paler
    // tones; white, at 1.0, gets the deeper ones.
    const bool dark = background.lightnessF() < 0.5;
    switch (tone) {
    case ChangeTone::Better:
        return dark ? QColor(0x66, 0xd1, 0x66) : QColor(0x17, 0x70, 0x17);
    case ChangeTone::Worse:
        return dark ? QColor(0xff, 0x70, 0x70) : QColor(0xc6, 0x28, 0x28);
    case ChangeTone::Neutral:
        break;
    }
    return dark ? QColor(0x80, 0xb0, 0xff) : QColor(0x1f, 0x4e, 0x9e);
}

} // namespace kvz
