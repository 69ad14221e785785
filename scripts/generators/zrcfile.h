#pragma once
// The ZRC file's lines for the generators that read it (the chase reading,
// Execute All, the weather block's replacement).

#include <QString>
#include <QStringList>

#include <optional>

namespace generators {

// The file's lines (Windows-1252, any line end); nullopt in lines when the
// file does not exist. False, with a readable error, when it exists and
// cannot be read: the caller then writes nothing over it.
bool readZrcLines(const QString &zrcPath, std::optional<QStringList> &lines, QString *error = nullptr);

} // namespace generators
