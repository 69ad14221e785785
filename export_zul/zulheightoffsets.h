#pragma once
// Height offsets of the ZUL export: the older editor places LFP items and
// objects of some types by another origin than the level editor. Looked up by
// the TYPE_ID text exactly; any other type has offset 0.

#include <QByteArrayView>
#include <QString>

namespace zul {

float lfpHeightOffset(const QString &typeId);
float objectHeightOffset(const QString &typeId);
// The same for a TYPE_ID text given as its bytes (UTF-8).
float lfpHeightOffset(QByteArrayView typeId);
float objectHeightOffset(QByteArrayView typeId);

// Number of listed type ids, so a test sees a row lost in editing.
int lfpHeightOffsetCount();
int objectHeightOffsetCount();

} // namespace zul
