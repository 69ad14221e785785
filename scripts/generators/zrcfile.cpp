#include "scripts/generators/zrcfile.h"

#include "core/platform/textfile.h"

#include <QFileInfo>

namespace generators {

bool readZrcLines(const QString &zrcPath, std::optional<QStringList> &lines, QString *error)
{
    lines.reset();
    if (!QFileInfo::exists(zrcPath))
        return true;
    QStringList read;
    if (!textfile::readLines(zrcPath, read, error))
        return false;
    lines = std::move(read);
    return true;
}

} // namespace generators
