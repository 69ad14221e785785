#pragma once
// Object block files: chosen items of a map kept as bin/Blocks/<name>.xml
// (root KTV_BLOCK, one complete item element per saved object) and inserted
// into any map with ID numbers no item of that map uses yet. No widgets here;
// the Objects Block page calls these.

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class XmlDocument;
class XmlNode;

namespace blocks {

// <program folder>/bin/Blocks
QString blocksFolder();

// A name is refused when it is empty or holds "/", "\", ".." or a control
// character: it becomes part of a path and must not lead out of the folder.
bool isValidBlockName(const QString &name);

// The file of a block name: folder + name + ".xml"; an existing file whose
// name differs only in letter case is preferred to a missing exact one.
QString blockPath(const QString &name);

// The names of the block files (*.xml, any letter case, no folders), each
// without its last four characters, sorted by name.
QStringList blockNames();

// The children of the block root that readers consider: those with children.
QList<XmlNode> blockItems(XmlDocument &block);

// Makes block a new document with an empty KTV_BLOCK root, in the encoding
// of the project it is taken from.
void newBlock(XmlDocument &block, const QString &encoding);

// Appends to the block a copy of the first project item with that element
// name (category) and ID, for each pair in order; pairs without a match add
// nothing.
void copyItems(XmlDocument &block, XmlDocument &project, const QList<QPair<QString, QString>> &categoryAndId);

// Writes the block's text to path without leaving a half-written file.
bool writeBlock(XmlDocument &block, const QString &path, QString *error = nullptr);

// Reads and parses a block file. False with a readable reason when the file
// cannot be read or is no XML; the block is then closed.
bool loadBlock(XmlDocument &block, const QString &path, QString *error = nullptr);

// The position (from 0) of the first block item lacking NAME or ID; -1 when
// every item carries both.
int firstIncompleteItem(XmlDocument &block);

// The ID texts of the map's items (root children with children and an ID).
QSet<QString> idsInUse(XmlDocument &project);

// The number an item with stored ID text takes: the stored number (6000 when
// the text is no whole number), raised past every ID text in used; the
// number's text is added to used.
qint64 takeFreeId(const QString &storedId, QSet<QString> &used);

// Appends every block item to the project root with a free ID and the name
// blockName + "_" + n + "_" + stored NAME (n from 1). The block must have
// passed firstIncompleteItem. progress (optional) sees each item's stored
// name, stored ID and new ID before it is appended. Returns the count.
int insertBlock(XmlDocument &block, XmlDocument &project, const QString &blockName,
                const std::function<void(const QString &, const QString &, qint64)> &progress = {});

} // namespace blocks
