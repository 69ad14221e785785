// The AI settings snapshot (attributes and alert states of a map's AIs).
#include "core/tform1.h"

void TForm1::SaveAISettingsAttributeAlertState1Click()
{
}

void TForm1::RestoreAISettingsAttributeAlertState1Click()
{
}
