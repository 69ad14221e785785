#pragma once
#include <QWidget>

class QLabel;
class QTreeWidget;

// The Objects tab. The core's reset clears the list and its labels; the
// tab's own views come with its issue.
class ObjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit ObjectsPage(QWidget *parent = nullptr);

    QTreeWidget *ListView_Objects;
    QLabel *Label_Objects_Category;
    QLabel *Label_Objects_Object_Count;
    QLabel *Label_Objects_Selected;
};
