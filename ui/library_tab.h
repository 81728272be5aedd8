#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace kvz {

// The tab "Все  проекты": the stored projects by name, a name field, the summary of the selected
// project, the project counter and the six actions. The list mirrors the project library row
// for row; the caller keeps the two in step.
class LibraryTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int NameLength = 15;
    // The project list's own "Копировать код": while a project is selected and the list has
    // the focus, the keys copy that project rather than the current design.
    static constexpr QKeyCombination CopyCodeKeys = Qt::CTRL | Qt::SHIFT | Qt::Key_C;

    explicit LibraryTab(QWidget* parent = nullptr);

    // Appends a project name and gives its row.
    int appendProject(const QString& name);
    void clearProjects();
    int projectCount() const;
    QString projectName(int row) const;
    // The selected row, or -1.
    int selectedRow() const;
    // Selects a row; -1 clears the selection.
    void selectRow(int row);

    QString nameText() const;
    void setNameText(const QString& name);
    bool withCommander() const;

    // The three lines of the summary frame: hull, race with КБ level, commander.
    void setSummary(const QString& hull, const QString& kb, const QString& commander);
    void setCounterText(const QString& text);

Q_SIGNALS:
    // The user selected a project, by mouse or keyboard; the setters never report this.
    void projectClicked(int row);
    void addClicked();
    void replaceClicked();
    void renameClicked();
    void deleteClicked();
    void loadClicked();
    // "Копировать код" of the project list's context menu or its keys.
    void copyCodeClicked();
    // "Сравнить с текущим" from the list's context menu, for the selected project.
    void compareClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showListMenu(const QPoint& at);

    QListWidget* projects;
    QAction* compareWithCurrent;
    QLineEdit* name;
    QCheckBox* commander;
    QLabel* counter;
    QLabel* summaryLines[3];
};

} // namespace kvz
