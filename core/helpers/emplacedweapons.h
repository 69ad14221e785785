#pragma once
#include <QString>

// True when a TYPE_ID text names an emplaced weapon. The text is compared as
// it stands: " 166", "0166" and "166.0" are not emplaced weapons.
bool IsEmplacedWeaponType(const QString &typeId);
