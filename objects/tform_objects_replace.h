#pragma once
// The objects replace dialog: gives the objects chosen on the Objects tab the
// type and a running name of one default object of the catalogue, or (rename
// mode, when the setting NameRename is "1") resets the names of all items of
// the map from the catalogue.

#include "ui_objects_replace.h"

#include <QDialog>
#include <QList>
#include <functional>

class OpenProject;
class QTreeWidgetItem;

// The widgets are the form's (resources/forms/objects_replace.ui), under the
// object names the program and its tests use.
class TForm_Objects_Replace : public QDialog, public Ui::ObjectsReplace {
    Q_OBJECT
public:
    explicit TForm_Objects_Replace(OpenProject &project, QWidget *parent = nullptr);
    ~TForm_Objects_Replace() override;

    // The Objects tab's "Object Replace": copies the chosen rows (the objects
    // list's selected rows in list order) and shows the dialog modally.
    // refreshObjects runs after a replace so the objects list shows the new
    // names and types.
    void ShowFor(const QList<QTreeWidgetItem *> &chosenRows, std::function<void()> refreshObjects = {});

    void FormCreate();
    void FormShow();
    void LabeledEdit_SearchChange();
    void ListView_Default_ObjectsSelectItem();
    void Button_ReplaceClick();
    void RadioGroup1Click();
    void CheckBox_Name_RepeaceClick();
    void Button_Name_RepeaceClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    OpenProject &m_project;
    std::function<void()> m_refreshObjects;
};

extern TForm_Objects_Replace *Form_Objects_Replace;
