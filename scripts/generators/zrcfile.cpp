/*
 * Reads a script file's lines while keeping a missing file, which counts as success, apart from a
 * refused or failed read.
 */
#include "scripts/generators/zrcfile.h"

#include "core/helpers/readlimits.h"
#include "core/platform/textfile.h"

#include <QFileInfo>

namespace generators {

bool readZrcLines(const QString &zrcPath, std::optional<QStringList> &lines, QString *error)
{
    lines.reset();
    if (!QFileInfo::exists(zrcPath))
        return true;
    if (const QString refusal = readlimits::scriptRefusal(zrcPath); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    // Read into a local first, so that lines stays nullopt when reading fails.
    QStringList read;
    if (!textfile::readLines(zrcPath, read, error))
        return false;
    lines = std::move(read);
    return true;
}

} // namespace generators
