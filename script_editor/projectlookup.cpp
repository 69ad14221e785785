/*
 * Turns the project's bytes into cleaned text, and a parsed project document into caption lists
 * for nine insert menus, with helpers that size, title and split those menus and derive the text
 * an entry inserts. The menu position is the shared key: it indexes the captions, the label and
 * image table and the tag mapping alike, so a reordering must change them together. Nothing is
 * kept between calls.
 */
#include "script_editor/projectlookup.h"

#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace quillet {

namespace {

struct MenuSpec {
    const char *label;
    int image;
};
const MenuSpec Menus[ProjectMenuCount] = {
    {"AI", 14},  {"VEHICLE", 14}, {"Empl.Weapon", 14}, {"DYNAMIC", 14}, {"STATIC", 14},
    {"LFP", 14}, {"MARKER", 14},  {"WP_LIST", 15},     {"GROUP", 15},
};

// Resolves symbolic links and dot segments so that two spellings of one folder compare equal; a
// folder that does not exist yields an empty string.
QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : QDir::cleanPath(canonical);
}

} // namespace

QByteArray normaliseProjectText(const QByteArray &bytes)
{
    QList<QByteArray> lines = textfile::splitLines(bytes);
    projecttext::normalise(lines);
    return projecttext::joinLines(lines);
}

bool isHandOverToDelete(const QString &path, const QString &tempFolder)
{
    const QFileInfo file(path);
    if (file.fileName() != HandOverFileName)
        return false;
    const QString folder = canonicalFolder(file.absolutePath());
    const QString temp = canonicalFolder(tempFolder);
    // An empty temp would become the prefix "/" below and match every absolute Unix path.
    if (folder.isEmpty() || temp.isEmpty())
        return false;
    // The closing slash keeps /tmpfoo from counting as inside /tmp; a root folder already ends
    // with one.
    return folder == temp || folder.startsWith(temp.endsWith(QLatin1Char('/')) ? temp : temp + QLatin1Char('/'));
}

ProjectMenus readProjectMenus(XmlDocument &document, const std::function<bool(const QString &)> &isEmplacedWeapon)
{
    ProjectMenus menus;
    const XmlNode root = document.documentElement();
    if (root.isNull())
        return menus;
    menus.designerName = root.findChildText(QStringLiteral("DESIGNER_NAME"));
    menus.missionName = root.findChildText(QStringLiteral("MISSION_NAME"));
    XmlNode child = root.firstChild();
    for (; !child.isNull(); child = child.nextSibling()) {
        const QString name = child.nodeName();
        int position = -1;
        if (name == QLatin1String("AI"))
            position = 0;
        else if (name == QLatin1String("VEHICLE"))
            position = 1;
        else if (name == QLatin1String("DYNAMIC"))
            position = 3;
        else if (name == QLatin1String("STATIC"))
            position = 4;
        else if (name == QLatin1String("LFP"))
            position = 5;
        else if (name == QLatin1String("MARKER"))
            position = 6;
        else if (name == QLatin1String("WAYPOINT_LIST"))
            position = 7;
        else if (name == QLatin1String("GROUP"))
            position = GroupMenu;
        if (position < 0)
            continue;
        // A missing name still adds an entry, so a group's index stays its place among all groups,
        // which groupReference relies on.
        const QString itemName = child.findChildText(QStringLiteral("NAME"));
        if (position == GroupMenu) {
            menus.captions[GroupMenu] << itemName;
            continue;
        }
        const QString caption = child.findChildText(QStringLiteral("ID")) + QStringLiteral("  ") + itemName;
        // Position 2 has no tag of its own: a matching DYNAMIC item is listed there and again
        // under DYNAMIC. Without a callback that menu stays empty.
        if (position == 3 && isEmplacedWeapon && isEmplacedWeapon(child.findChildText(QStringLiteral("TYPE_ID"))))
            menus.captions[2] << caption;
        menus.captions[position] << caption;
    }
    return menus;
}

QString projectMenuTitle(int position, int count)
{
    const QString label = QString::fromLatin1(Menus[position].label);
    return count > 0 ? label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')') : label;
}

int projectMenuImage(int position, int count)
{
    return count > 0 ? Menus[position].image : -1;
}

int menuLimit(int formHeight)
{
    // A height of 250 gives 8, while 249 gives 7 and so falls back to 31.
    const int limit = formHeight / 25 - 2;
    return limit < 8 ? 31 : limit;
}

MenuLevel menuLevel(int total, int limit, int level)
{
    MenuLevel result;
    // With 20 entries and a limit of 8, level 2 starts at 16 with 4 entries and no more; level 3
    // is clamped to 20 and is empty.
    result.first = std::min(total, level * limit);
    result.count = std::min(limit, total - result.first);
    result.more = total > result.first + limit;
    return result;
}

QString projectItemId(const QString &caption)
{
    // Cuts "12  Tank" to "12", so it depends on the blanks readProjectMenus puts after the ID.
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

QString groupReference(int groupIndex, const QString &name, const QString &cursorLine)
{
    if (cursorLine.contains(QLatin1String("gloop"), Qt::CaseInsensitive))
        return name;
    return QString::number(groupIndex + 3);
}

} // namespace quillet
