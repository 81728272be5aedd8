#pragma once

// Where the program finds its files. It reads its pictures and "default.kvz" by bare file name
// from the folder it is started in, so a player keeps a library (and may keep pictures of their
// own) beside it. An installed program started from a desktop menu has no such folder: the
// pictures then come from the program's data folder, and the menu starts it in the user's data
// folder, which holds its library.

#include <QString>

namespace kvz {

// The file a picture's bare name stands for: the one in the working folder when it is there,
// else the one in the first data folder that holds it, else the bare name (which then fails to
// load as a missing picture does).
QString locatePicture(const QString& fileName);

// ${XDG_DATA_HOME:-~/.local/share}/kvarzon, the folder a menu starts the program in.
QString userDataFolder();

// Creates the user's data folder when missing and makes it the working folder; false when
// either fails, and the working folder is then unchanged.
bool enterUserDataFolder();

} // namespace kvz
