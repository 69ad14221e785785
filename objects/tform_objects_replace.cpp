/*
 * Replaces the chosen map objects with one object type from the catalogue, and can also reset the
 * names of objects throughout the map. The page's button handler, at the end, reaches the dialog
 * through a global pointer and hands it the selected rows and a refresh callback. The show event
 * then fills the catalogue list, filtered by mod and, outside rename mode, by category. Hidden
 * list columns carry the type id and category from the filling step to the replace step. Both
 * writing commands ask for confirmation first, then change the project document directly.
 */
#include "objects/tform_objects_replace.h"

#include "catalogue/defaultobjects.h"
#include "core/controls/radiogroup.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/program.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/registry.h"
#include "objects/objects_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so the page's button handler can test it
// before use.
TForm_Objects_Replace *Form_Objects_Replace = nullptr;

namespace {

// Converts by explicit length, so the view needs no terminating zero.
QString text(std::string_view view)
{
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// Only A to Z are lowered, as the search has always compared.
QString lowerAscii(QString s)
{
    // The string is taken by value, so the caller's text keeps its case. Adding 32 turns 'A' (65)
    // into 'a' (97), while a letter such as 'Ä' passes unchanged.
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

// Blanks and control characters at both ends removed.
QString trimControls(const QString &s)
{
    // For a space, a tab, "ab" and a space, begin stops at 2 and end at 4, giving "ab". If the
    // text is all blanks, begin reaches end, the second loop does not run and the result is empty.
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && s[end - 1].unicode() <= ' ')
        --end;
    return s.mid(begin, end - begin);
}

} // namespace

// setupUi must come before any widget is touched, since it creates them. The newest instance takes
// over the global pointer.
TForm_Objects_Replace::TForm_Objects_Replace(OpenProject &project, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_project(project)
{
    Form_Objects_Replace = this;
    setupUi(this);
    // A list view column's own default width, so the caption of the second
    // column stays in view.
    ListView_Selected_Objects->setColumnWidth(0, 50);
    ListView_Selected_Objects->setColumnWidth(1, 260);
    // Hidden, but still read: FormShow takes the category from column 3 of the first row.
    ListView_Selected_Objects->setColumnHidden(2, true);
    ListView_Selected_Objects->setColumnHidden(3, true);
    ListView_Selected_Objects->header()->setSectionsClickable(false);
    setListColor(ListView_Selected_Objects, clMoneyGreen);
    ListView_Default_Objects->setColumnWidth(0, 320);
    ListView_Default_Objects->setColumnWidth(1, 55);
    // Columns 2 and 3 hold the type id and category that Button_ReplaceClick reads back from the
    // chosen row.
    ListView_Default_Objects->setColumnHidden(2, true);
    ListView_Default_Objects->setColumnHidden(3, true);
    ListView_Default_Objects->header()->setSectionsClickable(false);
    setListColor(ListView_Default_Objects, clMoneyGreen);
    QPalette cream = LabeledEdit_Search->palette();
    cream.setColor(QPalette::Base, clCream);
    LabeledEdit_Search->setPalette(cream);

    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button_Replace, &QPushButton::clicked, this, [this] { Button_ReplaceClick(); });
    connect(LabeledEdit_Search, &QLineEdit::textChanged, this, [this] { LabeledEdit_SearchChange(); });
    connect(ListView_Default_Objects, &QTreeWidget::itemSelectionChanged, this,
            [this] { ListView_Default_ObjectsSelectItem(); });
    connect(RadioGroup1, &RadioGroup::clicked, this, [this] { RadioGroup1Click(); });
    connect(CheckBox_Name_Repeace, &QCheckBox::toggled, this, [this] { CheckBox_Name_RepeaceClick(); });
    connect(Button_Name_Repeace, &QPushButton::clicked, this, [this] { Button_Name_RepeaceClick(); });

    FormCreate();
    // A tool window keeps the size it is drawn at.
    fixWindowSize(this);
}

TForm_Objects_Replace::~TForm_Objects_Replace()
{
    // A later instance may have taken over the pointer; destroying an older one must not clear it.
    if (Form_Objects_Replace == this)
        Form_Objects_Replace = nullptr;
}

void TForm_Objects_Replace::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    // Only the exact value "1" makes the rename controls visible; a missing or different value
    // leaves them hidden.
    const bool rename = ReadMachineString(BraskRegistryKey, QStringLiteral("NameRename")) == QLatin1String("1");
    Button_Name_Repeace->setEnabled(false);
    Button_Name_Repeace->setVisible(rename);
    CheckBox_Name_Repeace->setEnabled(rename);
    CheckBox_Name_Repeace->setVisible(rename);
}

void TForm_Objects_Replace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Refilling then would throw away the user's selection.
    if (!event->spontaneous())
        FormShow();
}

// Button_ReplaceClick calls the callback while the dialog is running, so it must be stored before
// showModal and cleared only afterwards.
void TForm_Objects_Replace::ShowFor(const QList<QTreeWidgetItem *> &chosenRows, std::function<void()> refreshObjects)
{
    m_refreshObjects = std::move(refreshObjects);
    ListView_Selected_Objects->clear();
    {
        // Clearing selected rows would otherwise run the selection handler. The list is filled
        // again by FormShow when the dialog appears.
        const QSignalBlocker blocker(ListView_Default_Objects);
        ListView_Default_Objects->clear();
    }
    QList<QTreeWidgetItem *> copies;
    // A tree item can belong to only one list, so the dialog gets clones, which its own list then
    // owns and deletes. The page's rows stay where they are.
    for (const QTreeWidgetItem *row : chosenRows)
        copies << row->clone();
    ListView_Selected_Objects->addTopLevelItems(copies);
    const QString count = QString::number(chosenRows.size());
    setWindowTitle(QStringLiteral("  Object Replace -> ") + count + QStringLiteral(" Objects to replace"));
    Button_Replace->setText(QStringLiteral("Replace  ") + count + QStringLiteral(" Obj."));
    Dialogs::instance().showModal(this);
    m_refreshObjects = {};
}

// Also runs when the mod or the rename box changes, so each of these rebuilds the list and drops
// its selection.
void TForm_Objects_Replace::FormShow()
{
    const WaitCursor wait;
    QTreeWidget *list = ListView_Default_Objects;
    const bool rename = CheckBox_Name_Repeace->isChecked();
    const QString mod = RadioGroup1->selectedText();
    // With no chosen object there is no category: nothing matches.
    QString category;
    // The first row alone decides the category, so the chosen rows are expected to share one.
    if (!rename && ListView_Selected_Objects->topLevelItemCount() > 0)
        category = ListView_Selected_Objects->topLevelItem(0)->text(3);
    // These arrays own the bytes that the two views point into, so they must live until the loop
    // ends.
    const QByteArray mod8 = mod.toUtf8();
    const QByteArray category8 = category.toUtf8();
    const std::string_view modView(mod8.constData(), std::size_t(mod8.size()));
    const std::string_view categoryView(category8.constData(), std::size_t(category8.size()));

    // Only the rows that pass are made, and the list takes them in one step.
    QList<QTreeWidgetItem *> rows;
    const std::size_t total = catalogue::defaultObjectCount();
    for (std::size_t i = 0; i < total; ++i) {
        const catalogue::DefaultObject &object = catalogue::defaultObject(i);
        // The mod must match in both modes; rename mode skips only the category test.
        if (object.mod != modView || (!rename && object.category != categoryView))
            continue;
        auto *row = new QTreeWidgetItem;
        row->setText(0, text(object.description));
        row->setText(1, text(object.mod));
        row->setText(2, text(object.typeId));
        row->setText(3, text(object.category));
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setTextAlignment(2, Qt::AlignCenter);
        rows << row;
    }
    {
        const ListUpdate update(list);
        list->clear();
        list->addTopLevelItems(rows);
    }
    const QString count = QString::number(rows.size());
    if (rename)
        list->headerItem()->setText(0, QStringLiteral("       ") + count + QStringLiteral("    All Objects    ( ") + mod
                                           + QStringLiteral(" ) Objects"));
    else
        list->headerItem()->setText(0, QStringLiteral("       ") + count + QStringLiteral("    ") + category
                                           + QStringLiteral("    ( ") + mod + QStringLiteral(" ) Objects"));
    // The new rows start unselected, so the button and label are reset to match.
    Button_Replace->setEnabled(false);
    Label1->setText(QString());
}

// Selects matching rows with signals blocked, then runs the selection handler once instead of once
// per row. Typing "  Tank " searches for "tank" anywhere in the description.
void TForm_Objects_Replace::LabeledEdit_SearchChange()
{
    QTreeWidget *list = ListView_Default_Objects;
    const QString search = lowerAscii(trimControls(LabeledEdit_Search->text()));
    // The selection handler runs only when rows were deselected or selected.
    bool changed = selectedRow(list) != nullptr;
    {
        const QSignalBlocker blocker(list);
        list->clearSelection();
        if (!search.isEmpty()) {
            const int count = list->topLevelItemCount();
            for (int i = 0; i < count; ++i) {
                QTreeWidgetItem *row = list->topLevelItem(i);
                if (lowerAscii(row->text(0)).contains(search)) {
                    row->setSelected(true);
                    // Runs for each match, so the view ends up at the last one.
                    list->scrollToItem(row);
                    changed = true;
                }
            }
        }
    }
    if (changed)
        ListView_Default_ObjectsSelectItem();
}

void TForm_Objects_Replace::ListView_Default_ObjectsSelectItem()
{
    // Rename mode lists objects of every category, so Replace stays off whatever is selected.
    if (CheckBox_Name_Repeace->isChecked()) {
        Button_Replace->setEnabled(false);
        Label1->setText(QString());
        setTextColor(Label1, clBlack);
        return;
    }
    const int selected = int(selectedRows(ListView_Default_Objects).size());
    // A replacement needs exactly one source: a search that leaves three rows selected shows "3
    // object(s) selected" and keeps the button disabled.
    Button_Replace->setEnabled(selected == 1);
    Label1->setText(QString::number(selected) + QStringLiteral(" object(s) selected"));
    setTextColor(Label1, selected > 0 ? clRed : clBlack);
}

void TForm_Objects_Replace::Button_ReplaceClick()
{
    const QTreeWidgetItem *chosen = selectedRow(ListView_Default_Objects);
    if (!chosen)
        return;
    const QString description = chosen->text(0);
    const QString typeId = chosen->text(2);
    const QString category = chosen->text(3);
    const int count = ListView_Selected_Objects->topLevelItemCount();
    if (Dialogs::instance().messageBox(QStringLiteral("Want you to replace ?\n\n<---  ") + QString::number(count)
                                           + QStringLiteral(" selected Object(s)          \n\nwith\n\n") + description
                                           + QStringLiteral("  --->          "),
                                       QStringLiteral("   Object Replace ?"), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;
    XmlDocument *project = &m_project.projectDocument();
    if (project && project->isActive()) {
        // Called once for the whole batch and ahead of the first write; keep that order.
        m_project.UndoAction();
        for (int i = 0; i < count; ++i) {
            // The category comes from the catalogue row, which FormShow's filter made equal to
            // that of the first chosen object. Column 0 of the copied row is the lookup key.
            XmlNode item = project->findItem(category, ListView_Selected_Objects->topLevelItem(i)->text(0));
            if (!item)
                continue;
            // Numbers follow the list position, not the successes: if the second of three objects
            // is not found, the others end in 1 and 3.
            item.child(QStringLiteral("NAME")).setText(description + QLatin1Char(' ') + QString::number(i + 1));
            item.child(QStringLiteral("TYPE_ID")).setText(typeId);
        }
    }
    // Runs after the writes so the page reads the new values, and before ShowFor drops the
    // callback.
    if (m_refreshObjects)
        m_refreshObjects();
    accept();
}

void TForm_Objects_Replace::RadioGroup1Click()
{
    FormShow();
}

// Toggling switches the list between one category and all categories, hence the refill.
void TForm_Objects_Replace::CheckBox_Name_RepeaceClick()
{
    Button_Name_Repeace->setEnabled(CheckBox_Name_Repeace->isChecked());
    FormShow();
}

// Works on the whole document and ignores both lists; only the selected mod matters.
void TForm_Objects_Replace::Button_Name_RepeaceClick()
{
    const QString mod = RadioGroup1->selectedText();
    if (Dialogs::instance().messageBox(QStringLiteral("do you want reset ALL original Names in your map ( ") + mod
                                           + QStringLiteral(" Item Names ) ?     "),
                                       QStringLiteral("   Name Replace ?"), dlg::Buttons::OkCancel, dlg::Icon::Question)
        != dlg::Ok)
        return;
    XmlDocument *project = &m_project.projectDocument();
    if (!project || !project->isActive())
        return;
    const WaitCursor wait;
    m_project.UndoAction();
    const QByteArray mod8 = mod.toUtf8();
    const std::string_view modView(mod8.constData(), std::size_t(mod8.size()));
    for (XmlNode item = project->documentElement().firstChild(); item; item = item.nextSibling()) {
        // Root children without content, or without a TYPE_ID, are passed over.
        if (!item.hasChildNodes())
            continue;
        const XmlNode type = item.findChild(QStringLiteral("TYPE_ID"));
        if (!type)
            continue;
        const QByteArray type8 = type.text().toUtf8();
        const int row =
            catalogue::findDefaultObject(modView, std::string_view(type8.constData(), std::size_t(type8.size())));
        // A negative index means the catalogue has no such type for this mod; the object keeps its
        // names.
        if (row < 0)
            continue;
        const QString description = text(catalogue::defaultObject(std::size_t(row)).description);
        for (const QString &name : {QStringLiteral("NAME"), QStringLiteral("DESCRIPTION")}) {
            XmlNode element = item.child(name);
            // Writes only where the text differs, so elements that already match are left
            // untouched.
            if (element.text() != description)
                element.setText(description);
        }
    }
}

// Does nothing until the dialog has been constructed. The callback captures this page and rebuilds
// its view through TabSheet_ObjectsShow after a replacement.
void ObjectsPage::Button_Objects_ReplaceClick()
{
    if (Form_Objects_Replace)
        Form_Objects_Replace->ShowFor(selectedRows(ListView_Objects), [this] { TabSheet_ObjectsShow(); });
}
