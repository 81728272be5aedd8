#include "ui/chart_plugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPluginLoader>

namespace kvz {
namespace {

constexpr const char* PluginName = "libkvarzon_charts.so";

struct Loaded {
    const ChartFactory* factory = nullptr;
    QString problem;
};

// The installed plugin sits in the program's library folder. A program run from inside its
// build (a test, a tool) finds it where the build put it; an installed program never looks
// there, so a build folder left behind can't hand it a library.
QStringList places() {
    const QString programs = QCoreApplication::applicationDirPath();
    QStringList places{QDir(programs).filePath(QStringLiteral(KVARZON_CHARTS_FROM_BINDIR "/") +
                                               QLatin1String(PluginName))};
    const QString build = QStringLiteral(KVARZON_BUILD_DIR);
    if (programs == build || programs.startsWith(build + QLatin1Char('/'))) {
        places.append(QStringLiteral(KVARZON_CHARTS_BUILD_DIR "/") + QLatin1String(PluginName));
    }
    return places;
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

QLabel* chartProblemNote(QWidget* parent) {
    auto* note = new QLabel(chartPluginProblem(), parent);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    return note;
}

} // namespace kvz
