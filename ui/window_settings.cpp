/*
 * Turns window state into key/value pairs in one QSettings store and back. Each getter reads the
 * store at the time of the call and copes with a missing value itself, so callers need no setup
 * before the first save. Setters write without checking; stored text and numbers are judged on
 * reading, since the settings file can be edited by hand.
 */
#include "ui/window_settings.h"

#include <QDir>
#include <QSettings>
#include <QWidget>

namespace kvz {
namespace {

// The text before a slash is a QSettings group. Changing a key orphans the value users have
// already saved under it.
constexpr auto GeometryKey = "window/geometry";
constexpr auto SchemeKey = "window/colourScheme";
constexpr auto ChartModeKey = "compare/chartMode";
constexpr auto FoldersGroup = "folders/";
constexpr auto AutofitGoalKey = "autofit/goal";
constexpr auto AutofitSecondKey = "autofit/second";
constexpr auto AutofitConditionsKey = "autofit/conditions";
constexpr auto AutofitCargoKey = "autofit/cargo";
constexpr auto AutofitUnusedKindsKey = "autofit/unusedKinds";

} // namespace

WindowSettings::WindowSettings()
    : store(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("kvarzon"), QStringLiteral("kvarzon"))) {}

WindowSettings::WindowSettings(const QString& fileName)
    : store(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

// Defined here because unique_ptr needs the complete QSettings type to delete it, and the header
// only forward-declares that type.
WindowSettings::~WindowSettings() = default;

bool WindowSettings::restoreGeometry(QWidget& window) const {
    const QByteArray geometry = store->value(QLatin1String(GeometryKey)).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void WindowSettings::saveGeometry(const QWidget& window) {
    store->setValue(QLatin1String(GeometryKey), window.saveGeometry());
}

QString WindowSettings::lastFolder(const QString& key, const QString& fallback) const {
    const QString folder = store->value(QLatin1String(FoldersGroup) + key).toString();
    // The empty test matters: QDir treats an empty path as the current directory, which would pass
    // exists().
    return !folder.isEmpty() && QDir(folder).exists() ? folder : fallback;
}

void WindowSettings::setLastFolder(const QString& key, const QString& folder) {
    store->setValue(QLatin1String(FoldersGroup) + key, folder);
}

ColourScheme WindowSettings::colourScheme() const {
    return schemeFromKey(store->value(QLatin1String(SchemeKey)).toString());
}

void WindowSettings::setColourScheme(ColourScheme scheme) {
    store->setValue(QLatin1String(SchemeKey), schemeKey(scheme));
}

std::optional<TravelMode> WindowSettings::chartMode() const {
    bool number = false;
    const int mode = store->value(QLatin1String(ChartModeKey)).toInt(&number);
    // A missing or non-numeric value leaves number false. The range check keeps the cast below
    // within the modes: a stored -1 or TravelModeCount itself gives nullopt.
    if (!number || mode < 0 || mode >= TravelModeCount) {
        return std::nullopt;
    }
    return static_cast<TravelMode>(mode);
}

void WindowSettings::setChartMode(TravelMode mode) {
    store->setValue(QLatin1String(ChartModeKey), static_cast<int>(mode));
}

AutofitWords WindowSettings::autofitWords() const {
    const auto word = [this](const char* key) {
        return store->value(QLatin1String(key)).toString().toStdString();
    };
    // All five are strings, so a swapped pair would still compile; keep this order matched to the
    // keys setAutofitWords writes.
    return {word(AutofitGoalKey), word(AutofitSecondKey), word(AutofitConditionsKey),
            word(AutofitCargoKey), word(AutofitUnusedKindsKey)};
}

void WindowSettings::setAutofitWords(const AutofitWords& words) {
    const auto put = [this](const char* key, const std::string& word) {
        store->setValue(QLatin1String(key), QString::fromStdString(word));
    };
    put(AutofitGoalKey, words.goal);
    put(AutofitSecondKey, words.second);
    put(AutofitConditionsKey, words.limits);
    put(AutofitCargoKey, words.cargo);
    put(AutofitUnusedKindsKey, words.unused_kinds);
}

} // namespace kvz
