#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QPalette;
class QWidget;

namespace kvz {

// The window's colours: the desktop's own (a dark desktop gives a dark window), or a light or a
// dark scheme chosen in the menu "Вид", whatever the desktop uses.
enum class ColourScheme { Desktop, Light, Dark };

// Applies the scheme to the whole application.
void applyColourScheme(ColourScheme scheme);

// The settings' spelling of a scheme, and back; an unknown word is Desktop.
QString schemeKey(ColourScheme scheme);
ColourScheme schemeFromKey(const QString& key);

// The colours that mark a value's change for the better, for the worse, or neither, as the
// preview and the comparisons show them: dark enough on a light background and light enough on
// a dark one to read well on either.
enum class ChangeTone { Neutral, Better, Worse };
QColor changeColour(ChangeTone tone, const QColor& background);
// The colour a widget's text is drawn on: a text field's base where that is opaque, else the
// face colour of what shows through (a value field with a clear base stands on a page), and a
// label's own face colour.
QColor textBackground(const QWidget* widget);

// Keeps a widget's own colours (say, a list on the window's face colour) worked out from the
// palette it would otherwise inherit: adjust sets them in its second argument from the first.
// Applied now and again whenever the inherited palette changes, as a new scheme changes it.
void followPalette(QWidget* widget, std::function<void(const QPalette&, QPalette&)> adjust);

} // namespace kvz
