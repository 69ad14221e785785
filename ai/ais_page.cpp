#include "ai/ais_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QLabel *counter(QWidget *parent, const char *name)
{
    auto *label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
} // namespace

AisPage::AisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet_AIs"));

    GroupBox_AIs = new QGroupBox(this);
    GroupBox_AIs->setObjectName(QStringLiteral("GroupBox_AIs"));
    ListView_AIs = new QTreeWidget(GroupBox_AIs);
    ListView_AIs->setObjectName(QStringLiteral("ListView_AIs"));
    ListView_AIs->setRootIsDecorated(false);
    ListView_AIs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView_AIs->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("AI NAME -> ALL"),
                                   QStringLiteral("TYPE ID"), QStringLiteral("Group")});
    ListView_AIs->setColumnHidden(2, true);
    auto *listLayout = new QVBoxLayout(GroupBox_AIs);
    listLayout->addWidget(ListView_AIs);

    GroupBox_AIs_total_AIs = new QGroupBox(this);
    GroupBox_AIs_total_AIs->setObjectName(QStringLiteral("GroupBox_AIs_total_AIs"));
    auto *counters = new QGridLayout(GroupBox_AIs_total_AIs);
    Label_AIs_enemy = counter(GroupBox_AIs_total_AIs, "Label_AIs_enemy");
    Label_AIs_Friend = counter(GroupBox_AIs_total_AIs, "Label_AIs_Friend");
    Label_AIs_Violet = counter(GroupBox_AIs_total_AIs, "Label_AIs_Violet");
    Label_AIs_YellowT = counter(GroupBox_AIs_total_AIs, "Label_AIs_YellowT");
    Label_AIs_Green = counter(GroupBox_AIs_total_AIs, "Label_AIs_Green");
    Label_AIs_Neutral = counter(GroupBox_AIs_total_AIs, "Label_AIs_Neutral");
    Label_AIs_Red = counter(GroupBox_AIs_total_AIs, "Label_AIs_Red");
    Label_AIs_Visible_AIs = counter(GroupBox_AIs_total_AIs, "Label_AIs_Visible_AIs");
    Label_AIs_Selected_AIs = counter(GroupBox_AIs_total_AIs, "Label_AIs_Selected_AIs");
    Label_AIs_Current_Type = new QLabel(QStringLiteral("ALL"), GroupBox_AIs_total_AIs);
    Label_AIs_Current_Type->setObjectName(QStringLiteral("Label_AIs_Current_Type"));
    const QList<QLabel *> labels{Label_AIs_enemy, Label_AIs_Friend, Label_AIs_Violet, Label_AIs_YellowT,
                                 Label_AIs_Green, Label_AIs_Neutral, Label_AIs_Red, Label_AIs_Visible_AIs,
                                 Label_AIs_Selected_AIs, Label_AIs_Current_Type};
    for (int i = 0; i < labels.size(); ++i)
        counters->addWidget(labels[i], i, 0);

    GroupBox_Multi_Select_Option = new QGroupBox(this);
    GroupBox_Multi_Select_Option->setObjectName(QStringLiteral("GroupBox_Multi_Select_Option"));
    GroupBox_Multi_Select_Option->hide();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox_AIs, 3);
    layout->addWidget(GroupBox_AIs_total_AIs, 1);
    layout->addWidget(GroupBox_Multi_Select_Option);
}

void AisPage::ListView_AIsClick()
{
}

void AisPage::AI_Color_Black()
{
}

void AisPage::AI_STATE()
{
}
