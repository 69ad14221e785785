#pragma once
#include <QString>

// What a Windows file dialog component kept between showings: the chosen file
// and the folder it opens in. The dialog itself is shown through Dialogs.
struct FileDialogSettings {
    QString FileName;
    QString InitialDir;
};
