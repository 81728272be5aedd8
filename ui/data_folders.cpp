#include "ui/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvz {
namespace {

constexpr auto PicturesSubfolder = "kvarzon/pictures";

bool isFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

QString locatePicture(const QString& fileName) {
    // A bare name only: a name with a folder in it never leaves the places searched here.
    if (fileName.isEmpty() || isFile(fileName) || fileName.contains(u'/')) {
        return fileName;
    }
    // Beside the program first (a relocated install under any prefix), then the system's data
    // folders.
    const QString besideProgram = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/" KVARZON_PICTURES_FROM_BINDIR));
    const QString local = besideProgram + u'/' + fileName;
    if (isFile(local)) {
        return local;
    }
    const QString found = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QLatin1String(PicturesSubfolder) + u'/' + fileName);
    return found.isEmpty() ? fileName : found;
}

QString userDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/kvarzon");
}

bool enterUserDataFolder() {
    const QString folder = userDataFolder();
    return QDir().mkpath(folder) && QDir::setCurrent(folder);
}

} // namespace kvz
