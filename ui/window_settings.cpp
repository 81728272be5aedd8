#include "ui/window_settings.h"

#include <QDir>
#include <QSettings>
#include <QWidget>

namespace kvz {
namespace {

const QString GeometryKey = QStringLiteral("window/geometry");
const QString SchemeKey = QStringLiteral("window/colourScheme");
const QString FoldersGroup = QStringLiteral("folders/");

} // namespace

WindowSettings::WindowSettings()
    : store(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("kvarzon"), QStringLiteral("kvarzon"))) {}

WindowSettings::WindowSettings(const QString& fileName)
    : store(std::make_unique<QSettings>(fileName, QSettings::IniFormat)) {}

WindowSettings::~WindowSettings() = default;

bool WindowSettings::restoreGeometry(QWidget& window) const {
    const QByteArray geometry = store->value(GeometryKey).toByteArray();
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

void WindowSettings::saveGeometry(const QWidget& window) {
    store->setValue(GeometryKey, window.saveGeometry());
}

QString WindowSettings::lastFolder(const QString& key, const QString& fallback) const {
    const QString folder = store->value(FoldersGroup + key).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : fallback;
}

void WindowSettings::setLastFolder(const QString& key, const QString& folder) {
    store->setValue(FoldersGroup + key, folder);
}

ColourScheme WindowSettings::colourScheme() const {
    return schemeFromKey(store->value(SchemeKey).toString());
}

void WindowSettings::setColourScheme(ColourScheme scheme) {
    store->setValue(SchemeKey, schemeKey(scheme));
}

} // namespace kvz
