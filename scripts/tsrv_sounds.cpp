// Tools > "TSRV Sounds": the sound picker as a browser of the game's sounds.
#include "core/platform/dialogs.h"
#include "core/shared/tform_wave.h"
#include "mainwindow/tform1.h"

#include <QPushButton>

void TForm1::TSRVSounds1Click()
{
    if (!Form_wave)
        return;
    Form_wave->Pick(QStringLiteral("OK"));
}
