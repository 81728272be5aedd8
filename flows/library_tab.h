#pragma once
// The library tab: the project list mirrors the library row for row, and each action calls
// one library operation and then refreshes the name field, the summary and the counter.
// Every refusal is a message under "Ошибка!" after which nothing has changed.

namespace kvz {

struct Session;

// The user selected row of the project list (-1: none).
void ListBox5Click(Session& session, int row);
// "Добавить текущий проект": the name field and " + командир" as the tab shows them.
bool BitBtn2Click(Session& session);
// "Заменить выбранный проект текущим".
bool Button7Click(Session& session);
// "Изменить название".
bool BitBtn1Click(Session& session);
// "Удалить проект из списка ".
bool BitBtn3Click(Session& session);

// What a load did: nothing selected or a damaged project (the message was shown), or loaded
// with the stored commander settings (-1 and -1 when the project carries none).
struct LoadOutcome {
    bool loaded = false;
    int speed = -1;
    int economy = -1;
};
// "Загрузить проект ".
LoadOutcome BitBtn4Click(Session& session);

void reset_summary(Session& session);
void show_project_counter(Session& session);

} // namespace kvz
