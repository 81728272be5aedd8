#include "ui/window_settings.h"

#include <QDir>
#include <QSettings>
#include <QWidget>

namespace kvz {
namespace {

constexpr auto GeometryKey = "window/geometry";
constexpr auto SchemeKey = "window/colourScheme";
constexpr auto ChartModeKey = "compare/chartMode";
constexpr auto FoldersGroup = "folders/";

} // namespace

WindowSettings::WindowSettings()
    : store(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("kvarzon"), QStringLiteral("kvarzon"))) {}

WindowSettings::WindowSettings(const QString& fileName)
    : store(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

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
    if (!number || mode < 0 || mode >= TravelModeCount) {
        return std::nullopt;
    }
    return static_cast<TravelMode>(mode);
}

void WindowSettings::setChartMode(TravelMode mode) {
    store->setValue(QLatin1String(ChartModeKey), static_cast<int>(mode));
}

} // namespace kvz
