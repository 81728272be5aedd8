#include "ui/chart_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace kvz {
namespace {

constexpr const char* PluginName = "libkvarzon_charts.so";

struct Loaded {
    const ChartFactory* factory = nullptr;
    QString problem;
};

// The installed plugin sits in the program's library folder; a program run from its build
// folder (or a test) finds it where the build put it.
QStringList places() {
    return {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(KVARZON_CHARTS_FROM_BINDIR "/") + QLatin1String(PluginName)),
        QStringLiteral(KVARZON_CHARTS_BUILD_DIR "/") + QLatin1String(PluginName)};
}

Loaded load() {
    QString problem;
    for (const QString& place : places()) {
        if (!QFileInfo::exists(place)) {
            continue;
        }
        // The loader stays alive with the program, and so does the plugin.
        auto* loader = new QPluginLoader(place, QCoreApplication::instance());
        if (auto* factory = qobject_cast<ChartFactory*>(loader->instance())) {
            return {factory, {}};
        }
        problem = loader->errorString();
    }
    if (problem.isEmpty()) {
        problem = QStringLiteral("не найден модуль %1").arg(QLatin1String(PluginName));
    }
    return {nullptr, QStringLiteral("Графики недоступны: %1.").arg(problem)};
}

const Loaded& loaded() {
    static const Loaded once = load();
    return once;
}

} // namespace

const ChartFactory* chartFactory() {
    return loaded().factory;
}

QString chartPluginProblem() {
    return loaded().problem;
}

} // namespace kvz
