#include "objects/object_blocks_page.h"

#include "core/document/xmldocument.h"
#include "core/helpers/itemcommands.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "objects/objectrules.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QHBoxLayout>
#include <functional>

namespace {

// Rows (ID, NAME, TYPE_ID, category) with an empty check mark for every root
// child that passes the test, in document order, in one pass.
void fillRows(XmlDocument &project, QTreeWidget *list, const std::function<bool(const XmlNode &)> &passes)
{
    const WaitCursor wait;
    {
        const ListUpdate update(list);
        list->clear();
        QList<QTreeWidgetItem *> rows;
        if (project.isActive()) {
            for (XmlNode child : project.documentElement().children()) {
                if (!passes(child))
                    continue;
                auto *row = new QTreeWidgetItem;
                row->setText(0, child.child(QStringLiteral("ID")).text());
                row->setText(1, child.child(QStringLiteral("NAME")).text());
                row->setText(2, child.child(QStringLiteral("TYPE_ID")).text());
                row->setText(3, child.nodeName());
                row->setTextAlignment(2, Qt::AlignCenter);
                row->setCheckState(0, Qt::Unchecked);
                rows << row;
            }
        }
        list->addTopLevelItems(rows);
    }
}

} // namespace

ObjectBlocksPage::ObjectBlocksPage(OpenProject &project, QWidget *parent)
    : QWidget(parent), XMLDocument4(std::make_unique<XmlDocument>()), m_project(project)
{
    setObjectName(QStringLiteral("TabSheet_Block_Objects"));
    ListView_Block_Objects = new QTreeWidget(this);
    ListView_Block_Objects->setObjectName(QStringLiteral("ListView_Block_Objects"));
    setReportStyle(ListView_Block_Objects, QAbstractItemView::MultiSelection);
    ListView_Block_Objects->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("    OBJECT NAME"),
                                             QStringLiteral("TYPE ID"), QStringLiteral("Kategorie")});
    ListView_Block_Objects->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    ListView_Block_Objects->setColumnWidth(0, 80);
    ListView_Block_Objects->setColumnWidth(1, 290);
    ListView_Block_Objects->setColumnHidden(2, true);
    ListView_Block_Objects->setColumnHidden(3, true);
    setListColor(ListView_Block_Objects, clMoneyGreen);
    installColumnSort(ListView_Block_Objects);
    ListView_Block_Objects->viewport()->installEventFilter(this);
    ListView_Block_Objects->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu_Block_Objects = new QMenu(this);
    PopupMenu_Block_Objects->setObjectName(QStringLiteral("PopupMenu_Block_Objects"));
    QMenu *m = PopupMenu_Block_Objects;
    AIInformationDblClick1 = menuItem(m, "AIInformationDblClick1", QStringLiteral("Object Information"));
    m->addSeparator();
    STATIC2 = menuItem(m, "STATIC2", QStringLiteral("STATIC"));
    ALL1 = menuItem(m, "ALL1", QStringLiteral("ALL"));
    m->addSeparator();
    SelectAll5 = menuItem(m, "SelectAll5", QStringLiteral("Select All"));
    DeselectAll3 = menuItem(m, "DeselectAll3", QStringLiteral("Deselect All"));
    m->addSeparator();
    DeleteselectedObjects1 = menuItem(m, "DeleteselectedObjects1", QStringLiteral("Delete selected Objects"));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(ListView_Block_Objects, 1);
    layout->addWidget(BuildBlockControls());

    connectPageShow(this, parent, [this] { TabSheet_Block_ObjectsShow(); });
    connect(ListView_Block_Objects, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu_Block_Objects->popup(ListView_Block_Objects->viewport()->mapToGlobal(pos));
    });
    connect(AIInformationDblClick1, &QAction::triggered, this, [this] { Object_Info(m_project, ListView_Block_Objects); });
    connect(STATIC2, &QAction::triggered, this, [this] { STATIC2Click(); });
    connect(ALL1, &QAction::triggered, this, [this] { ALL1Click(); });
    connect(SelectAll5, &QAction::triggered, this, [this] { SelectAll5Click(); });
    connect(DeleteselectedObjects1, &QAction::triggered, this, [this] {
        DeleteselectedObjects1Click(m_project, ListView_Block_Objects, [this] { ListView_Block_ObjectsClick(); });
    });
}

ObjectBlocksPage::~ObjectBlocksPage() = default;

bool ObjectBlocksPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView_Block_Objects->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease)
            ListView_Block_ObjectsClick();
        else if (event->type() == QEvent::MouseButtonDblClick)
            Object_Info(m_project, ListView_Block_Objects);
    }
    return QWidget::eventFilter(watched, event);
}

void ObjectBlocksPage::TabSheet_Block_ObjectsShow()
{
    fillRows(m_project.projectDocument(), ListView_Block_Objects, [](const XmlNode &child) { return objects::isObjectItem(child); });
    ListView_Block_ObjectsClick();
    RefillBlockNames();
}

void ObjectBlocksPage::ListView_Block_ObjectsClick()
{
    QTreeWidget *list = ListView_Block_Objects;
    const QSignalBlocker blocker(list);
    list->clearSelection();
    const int count = list->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            row->setSelected(true);
    }
    ShowCheckedNames();
}

void ObjectBlocksPage::SelectAll5Click()
{
    QTreeWidget *list = ListView_Block_Objects;
    {
        const QSignalBlocker blocker(list);
        const int count = list->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    ListView_Block_ObjectsClick();
}

void ObjectBlocksPage::STATIC2Click()
{
    fillRows(m_project.projectDocument(), ListView_Block_Objects,
             [](const XmlNode &child) { return child.nodeName() == QLatin1String("STATIC"); });
    ListView_Block_Objects->headerItem()->setText(1, QStringLiteral("STATIC"));
    setListColor(ListView_Block_Objects, clSkyBlue);
    ListView_Block_ObjectsClick();
}

void ObjectBlocksPage::ALL1Click()
{
    ListView_Block_Objects->headerItem()->setText(1, QStringLiteral("    OBJECT NAME"));
    setListColor(ListView_Block_Objects, clMoneyGreen);
    TabSheet_Block_ObjectsShow();
}
