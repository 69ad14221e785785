#pragma once
#include <QWidget>

class QGroupBox;
class QLabel;
class QTreeWidget;

// The AIs tab. The core's open and reset sequences fill and clear the
// controls below; the tab's own editors come with its issue.
class AisPage : public QWidget {
    Q_OBJECT
public:
    explicit AisPage(QWidget *parent = nullptr);

    // Shows the selected AI; the open sequence calls it after a load.
    void ListView_AIsClick();
    // Paints the AI editors' captions black again.
    void AI_Color_Black();
    // Recounts the AIs by team and alert state.
    void AI_STATE();

    QGroupBox *GroupBox_AIs;
    QGroupBox *GroupBox_AIs_total_AIs;
    QGroupBox *GroupBox_Multi_Select_Option;
    QTreeWidget *ListView_AIs;
    QLabel *Label_AIs_enemy;
    QLabel *Label_AIs_Friend;
    QLabel *Label_AIs_Violet;
    QLabel *Label_AIs_YellowT;
    QLabel *Label_AIs_Green;
    QLabel *Label_AIs_Neutral;
    QLabel *Label_AIs_Red;
    QLabel *Label_AIs_Visible_AIs;
    QLabel *Label_AIs_Selected_AIs;
    QLabel *Label_AIs_Current_Type;
};
