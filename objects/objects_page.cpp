#include "objects/objects_page.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

ObjectsPage::ObjectsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_Objects"));
    ListView_Objects = new QTreeWidget(this);
    ListView_Objects->setObjectName(QStringLiteral("ListView_Objects"));
    ListView_Objects->setRootIsDecorated(false);
    ListView_Objects->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("OBJECT NAME     ALL"),
                                       QStringLiteral("TYPE ID"), QStringLiteral("Kategorie"),
                                       QStringLiteral("Group")});
    ListView_Objects->setColumnHidden(2, true);
    ListView_Objects->setColumnHidden(3, true);
    Label_Objects_Category = new QLabel(this);
    Label_Objects_Category->setObjectName(QStringLiteral("Label_Objects_Category"));
    Label_Objects_Object_Count = new QLabel(this);
    Label_Objects_Object_Count->setObjectName(QStringLiteral("Label_Objects_Object_Count"));
    Label_Objects_Selected = new QLabel(this);
    Label_Objects_Selected->setObjectName(QStringLiteral("Label_Objects_Selected"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView_Objects);
    layout->addWidget(Label_Objects_Category);
    layout->addWidget(Label_Objects_Object_Count);
    layout->addWidget(Label_Objects_Selected);
}
