// The built-in editor's project insert submenus (positions 3 to 11 of
// PopupMenu1): rebuilt from the project in one walk; a long list goes on in
// "more" levels, each made when it first opens from the entries of the last
// rebuild; a clicked entry puts its ID, or a group's number or name, in at
// the caret.
#include "core/helpers/openproject.h"
#include "scripts/tform_quillet.h"

#include <QAction>
#include <QMenu>
#include <array>

namespace {

// The property of an entry's item that holds its place in its category.
const char *const kEntry = "insertEntry";

using Handler = void (TForm_QUILLET::*)(QObject *);
// In InsertCategory order.
const Handler kHandlers[scripts::InsertCategoryCount] = {
    &TForm_QUILLET::PopupMenu2ItemsClick, &TForm_QUILLET::PopupMenu3ItemsClick, &TForm_QUILLET::PopupMenu4ItemsClick,
    &TForm_QUILLET::PopupMenu5ItemsClick, &TForm_QUILLET::PopupMenu6ItemsClick, &TForm_QUILLET::PopupMenu7ItemsClick,
    &TForm_QUILLET::PopupMenu8ItemsClick, &TForm_QUILLET::PopupMenu9ItemsClick, &TForm_QUILLET::PopupMenu10ItemsClick,
};

} // namespace

void TForm_QUILLET::RefillMenuItems()
{
    scripts::InsertMenus menus = scripts::insertMenus(m_project.projectRoot(), m_project.pageSettings().screenHeight);
    // A submenu whose entries did not change keeps its items and the levels
    // already made.
    std::array<bool, scripts::InsertCategoryCount> unchanged{};
    for (int c = 0; c < scripts::InsertCategoryCount; ++c)
        unchanged[c] =
            m_insertMenusShown && menus.limit == m_insertMenus.limit && menus.entries[c] == m_insertMenus.entries[c];
    m_insertMenus = std::move(menus);
    m_insertMenusShown = true;
    for (int c = 0; c < scripts::InsertCategoryCount; ++c) {
        if (unchanged[c])
            continue;
        QMenu *menu = InsertMenu(scripts::InsertCategory(c));
        // The "more" levels are children of the level before them.
        const QList<QMenu *> levels = menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
        menu->clear();
        qDeleteAll(levels);
        fillInsertLevel(menu, scripts::InsertCategory(c), 0);
    }
    FMenusOutdated = 0;
    // After what the walk made itself.
    m_menusShowProject = true;
}

void TForm_QUILLET::projectChanged()
{
    m_menusShowProject = false;
}

void TForm_QUILLET::undoMarked()
{
    m_menusShowMark = m_menusShowProject;
}

bool TForm_QUILLET::undoneToMark()
{
    // The undo restores the tree of the mark exactly: a walk would find the
    // entries the submenus show and make nothing.
    m_menusShowProject = m_menusShowMark;
    if (m_menusShowProject)
        FMenusOutdated = 0;
    return m_menusShowProject;
}

void TForm_QUILLET::fillInsertLevel(QMenu *menu, scripts::InsertCategory category, int level)
{
    const scripts::InsertEntries &entries = m_insertMenus.of(category);
    const scripts::MenuLevel shown = scripts::menuLevel(entries.size(), m_insertMenus.limit, level);
    const Handler handler = kHandlers[int(category)];
    QList<QAction *> items;
    items.reserve(shown.count);
    for (qsizetype i = shown.first; i < shown.first + shown.count; ++i) {
        auto *item = new QAction(entries[i].caption, menu);
        item->setProperty(kEntry, i);
        connect(item, &QAction::triggered, this, [this, handler, item] { (this->*handler)(item); });
        items.append(item);
    }
    menu->addActions(items);
    if (!shown.more)
        return;
    auto *more = new QMenu(QStringLiteral("more"), menu);
    menu->addMenu(more);
    connect(more, &QMenu::aboutToShow, this, [this, more, category, level] {
        if (more->isEmpty())
            fillInsertLevel(more, category, level + 1);
    });
}

void TForm_QUILLET::insertEntry(scripts::InsertCategory category, QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    if (!item)
        return;
    bool ok = false;
    const qsizetype index = item->property(kEntry).toLongLong(&ok);
    const scripts::InsertEntries &entries = m_insertMenus.of(category);
    if (!ok || index < 0 || index >= entries.size())
        return;
    const scripts::InsertEntry &entry = entries[index];
    if (category == scripts::InsertCategory::Group) {
        const int caretLine = RichEdit1->lineOf(RichEdit1->selection().start);
        InsertText(scripts::groupInsertText(entry, RichEdit1->lineText(caretLine)));
    } else {
        InsertText(entry.insertText);
    }
    RichEdit1->setFocus();
}

void TForm_QUILLET::PopupMenu2ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::AIs, sender);
}

void TForm_QUILLET::PopupMenu3ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Vehicle, sender);
}

void TForm_QUILLET::PopupMenu4ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::EmpWeapons, sender);
}

void TForm_QUILLET::PopupMenu5ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Markers, sender);
}

void TForm_QUILLET::PopupMenu6ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Dynamic, sender);
}

void TForm_QUILLET::PopupMenu7ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Static, sender);
}

void TForm_QUILLET::PopupMenu8ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Lfp, sender);
}

void TForm_QUILLET::PopupMenu9ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::WpList, sender);
}

void TForm_QUILLET::PopupMenu10ItemsClick(QObject *sender)
{
    insertEntry(scripts::InsertCategory::Group, sender);
}
