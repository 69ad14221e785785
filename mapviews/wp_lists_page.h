#pragma once
#include "core/helpers/projectpage.h"

#include <QWidget>

class QPushButton;

// The WP-Lists tab; the reset disables its two buttons until a map is open.
class WpListsPage : public QWidget, public ProjectPage {
    Q_OBJECT
public:
    explicit WpListsPage(QWidget *parent = nullptr);

    void projectReset() override;

    QPushButton *Button_WPList_ReNumber_AW;
    QPushButton *Button_WPList_Rename_AW;
};
