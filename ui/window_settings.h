#pragma once

#include "flows/autofit.h"
#include "model/ship.h"
#include "ui/colour_scheme.h"

#include <QString>

#include <memory>
#include <optional>

class QSettings;
class QWidget;

namespace kvz {

// What the window remembers between runs, in the user's settings file (QSettings' standard
// place, ~/.config/kvarzon/kvarzon.conf): its size and position, the folder each file dialog
// was last left in, the colour scheme, the travel mode of the comparison's chart and the request
// last made of the auto-fitter. None of it touches the ship, the library or where "default.kvz"
// is read and written.
class WindowSettings {
public:
    // The user's own settings.
    WindowSettings();
    // Settings kept in this file (tests keep theirs in a temporary folder).
    explicit WindowSettings(const QString& fileName);
    ~WindowSettings();

    // Puts the window where it was last closed; false (and the window untouched) the first time.
    bool restoreGeometry(QWidget& window) const;
    void saveGeometry(const QWidget& window);

    // The folder the dialog named by key was last left in, or fallback when there is none or
    // it is gone.
    QString lastFolder(const QString& key, const QString& fallback) const;
    void setLastFolder(const QString& key, const QString& folder);

    ColourScheme colourScheme() const;
    void setColourScheme(ColourScheme scheme);

    // The travel mode the comparison's chart last showed; none when nothing, or no mode, is stored.
    std::optional<TravelMode> chartMode() const;
    void setChartMode(TravelMode mode);

    // The auto-fitter's request as words; empty words the first time.
    AutofitWords autofitWords() const;
    void setAutofitWords(const AutofitWords& words);

private:
    std::unique_ptr<QSettings> store;
};

} // namespace kvz
