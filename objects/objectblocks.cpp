/*
 * Saves chosen map items as small XML files and puts them back into a map under numbers that are
 * free there. For saving, newBlock makes the root that copyItems appends to, and writeBlock stores
 * the text. For inserting, loadBlock comes first, then firstIncompleteItem, then insertBlock,
 * which writes to the ID and NAME that the check has found. Nothing is kept between calls: the
 * documents and the set of used ID texts are passed in.
 */
#include "objects/objectblocks.h"

#include "core/document/xmldocument.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace blocks {

QString blocksFolder()
{
    return paths::join(paths::binFolder(), QStringLiteral("Blocks"));
}

bool isValidBlockName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString blockPath(const QString &name)
{
    return paths::findCaseInsensitive(blocksFolder(), name + QStringLiteral(".xml"));
}

QStringList blockNames()
{
    QStringList names;
    const QDir folder(blocksFolder());
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString file = entry.fileName();
        // The size test skips a file called just ".xml", which would give an empty name.
        // "Tank.XML" gives "Tank".
        if (file.size() > 4 && file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            names << file.left(file.size() - 4);
    }
    return names;
}

QList<XmlNode> blockItems(XmlDocument &block)
{
    QList<XmlNode> items;
    // A closed document gives an empty list, so firstIncompleteItem then answers -1.
    if (!block.isActive())
        return items;
    for (XmlNode child = block.documentElement().firstChild(); child; child = child.nextSibling())
        if (child.hasChildNodes())
            items << child;
    return items;
}

void newBlock(XmlDocument &block, const QString &encoding)
{
    QByteArray text;
    // Any other encoding, an empty one included, is declared as windows-1252.
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    else
        text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n";
    text += "<KTV_BLOCK>\r\n</KTV_BLOCK>\r\n";
    block.setXml(text);
    block.setActive(true);
}

void copyItems(XmlDocument &block, XmlDocument &project, const QList<QPair<QString, QString>> &categoryAndId)
{
    XmlNode root = block.documentElement();
    // A pair listed twice is copied twice.
    for (const auto &[category, id] : categoryAndId)
        if (const XmlNode item = project.findItem(category, id))
            root.appendCopy(item);
}

bool writeBlock(XmlDocument &block, const QString &path, QString *error)
{
    return textfile::writeBytesAtomic(path, block.xml(), error);
}

bool loadBlock(XmlDocument &block, const QString &path, QString *error)
{
    QByteArray bytes;
    if (!textfile::readBytes(path, bytes, error)) {
        block.setActive(false);
        return false;
    }
    block.setXml(bytes);
    // The text is parsed on activation, not in setXml, so only this call is guarded.
    try {
        block.setActive(true);
    } catch (const XmlParseError &e) {
        if (error)
            *error = e.message();
        block.setActive(false);
        return false;
    }
    return true;
}

int firstIncompleteItem(XmlDocument &block)
{
    const QList<XmlNode> items = blockItems(block);
    // Only presence counts: an item with an empty ID element passes, and takeFreeId starts it at
    // 6000.
    for (int i = 0; i < items.size(); ++i)
        if (!items[i].hasChild(QStringLiteral("NAME")) || !items[i].hasChild(QStringLiteral("ID")))
            return i;
    return -1;
}

QSet<QString> idsInUse(XmlDocument &project)
{
    QSet<QString> used;
    if (!project.isActive())
        return used;
    for (XmlNode child = project.documentElement().firstChild(); child; child = child.nextSibling()) {
        if (!child.hasChildNodes())
            continue;
        if (const XmlNode id = child.findChild(QStringLiteral("ID")))
            used.insert(id.text());
    }
    return used;
}

qint64 takeFreeId(const QString &storedId, QSet<QString> &used)
{
    bool ok = false;
    // A number beyond the int range counts as unreadable. The wider type lets the search below run
    // past the largest int without overflow.
    qint64 candidate = storedId.toInt(&ok, 10);
    if (!ok)
        candidate = 6000;
    // The comparison is by text: with "6000" and "6001" in use, an unreadable ID becomes 6002,
    // while a map ID written "007" does not block 7.
    while (used.contains(QString::number(candidate)))
        ++candidate;
    used.insert(QString::number(candidate));
    return candidate;
}

int insertBlock(XmlDocument &block, XmlDocument &project, const QString &blockName,
                const std::function<void(const QString &, const QString &, qint64)> &progress)
{
    // Collected once, before anything is appended. takeFreeId adds what it hands out, so two block
    // items stored as 12 become 12 and 13 in a map that uses neither.
    QSet<QString> used = idsInUse(project);
    XmlNode root = project.documentElement();
    int n = 1;
    for (XmlNode item : blockItems(block)) {
        const QString storedName = item.findChildText(QStringLiteral("NAME"));
        const QString storedId = item.findChildText(QStringLiteral("ID"));
        const qint64 id = takeFreeId(storedId, used);
        if (progress)
            progress(storedName, storedId, id);
        // This changes the block document itself, and the copy is taken afterwards. With block
        // name "Base", a second item "Gun" becomes "Base_2_Gun".
        item.findChild(QStringLiteral("ID")).setText(QString::number(id));
        item.findChild(QStringLiteral("NAME"))
            .setText(blockName + QLatin1Char('_') + QString::number(n) + QLatin1Char('_') + storedName);
        root.appendCopy(item);
        ++n;
    }
    return n - 1;
}

} // namespace blocks
