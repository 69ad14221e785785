/*
 * Writes a chosen type code into the TYPE_ID of the AIs whose rows are selected on the AIs tab,
 * then updates those rows and the tab's picture. Label_new_picture holds the pending choice: a
 * picture click fills it from the clicked label's object name, a list click from the hidden column
 * of ListView1, and Button_ReplaceClick reads it back. At each showing FormShow compares that kept
 * choice with the tab's current type to decide whether it still stands.
 */
#include "ai/tform_ais_replace.h"

#include "ai/ais_page.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/pictures.h"
#include "core/platform/resources.h"

#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

TForm_AIs_Replace *Form_AIs_Replace = nullptr;

// The constructor takes one entry for each grid cell, so the count must equal the sum of
// kRowLengths: 8 x 4 + 3 + 2 = 37. Each code needs exactly four digits, because Image_1798Click
// cuts four characters out of the object name.
const QList<int> TForm_AIs_Replace::PictureTypes{
    1798, 1413, 1799, 1414, 1800, 1415, 2087, 1418, 2061, 1416, 2065, 1417, 2063, 2086, 2064, 2088, 2039, 2085, 2062,
    2048, 2075, 2076, 2070, 2071, 2072, 2073, 2074, 2066, 2068, 2047, 2067, 2069, 2089, 2090, 2272, 9459, 9458};

namespace {

// The rows of the picture grid: four a row, the last two rows shorter.
const int kRowLengths[] = {4, 4, 4, 4, 4, 4, 4, 4, 3, 2};

QPixmap pictureOf(const QLabel *image)
{
    return image->pixmap();
}

} // namespace

TForm_AIs_Replace::TForm_AIs_Replace(OpenProject &project, AisPage &ais, QWidget *parent)
    : QDialog(parent), m_project(project), m_ais(ais)
{
    Form_AIs_Replace = this;
    setupUi(this);
    setWindowFlag(Qt::Tool);

    gridPictures->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Runs on across the rows: row 0 takes entries 0 to 3, row 8 takes 32 to 34 and row 9 takes 35
    // and 36.
    int index = 0;
    for (int row = 0; row < int(std::size(kRowLengths)); ++row) {
        for (int column = 0; column < kRowLengths[row]; ++column, ++index) {
            const QString type = QString::number(PictureTypes[index]);
            auto *button = new QLabel(ScrollBox1Pictures);
            // The name carries the type code to Image_1798Click, so its prefix must stay six
            // characters long.
            button->setObjectName(QStringLiteral("Image_") + type);
            button->setFixedSize(100, 100);
            button->setAlignment(Qt::AlignCenter);
            button->setScaledContents(true);
            if (!LoadJpegResource(type, button))
                LoadJpegResource(QStringLiteral("UNKNOWN"), button);
            // QLabel has no clicked signal, so eventFilter turns mouse releases into clicks.
            button->installEventFilter(this);
            gridPictures->addWidget(button, row, column);
            PictureButtons << button;
        }
    }
    // The pictures never need a horizontal scroll bar.
    ScrollBox1->setMinimumWidth(ScrollBox1Pictures->sizeHint().width()
                                + ScrollBox1->verticalScrollBar()->sizeHint().width() + 4);

    ListView1->setColumnWidth(0, 420);
    // Column 1 holds the type code that ListView1Click reads; the user sees only the description.
    ListView1->setColumnHidden(1, true);
    ListView1->header()->setSectionsClickable(false);
    installListClick(ListView1, [this] { ListView1Click(); });
    // Shown while CheckBox1 is on.
    ListView1->hide();
    fixWindowSize(this);

    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button_Replace, &QPushButton::clicked, this, [this] { Button_ReplaceClick(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

TForm_AIs_Replace::~TForm_AIs_Replace()
{
    if (Form_AIs_Replace == this)
        Form_AIs_Replace = nullptr;
}

// Appends the rows of the RQ type list to ListView1 without clearing it, so a second call would
// list each entry twice.
void TForm_AIs_Replace::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
    QStringList lines;
    LoadResourceList(QStringLiteral("RQ4_AI"), lines);
    for (const QString &line : lines) {
        const QString entry = line.trimmed();
        // The last colon splits the line, so a description may contain colons itself: "Guard:
        // north:1413" gives "Guard: north" and "1413". Without a colon the whole line is the
        // description and the code stays empty.
        const int colon = entry.lastIndexOf(QLatin1Char(':'));
        auto *row = new QTreeWidgetItem(ListView1);
        row->setText(0, colon < 0 ? entry : entry.left(colon));
        row->setText(1, colon < 0 ? QString() : entry.mid(colon + 1, 5));
    }
}

void TForm_AIs_Replace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

bool TForm_AIs_Replace::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first because the cast to QMouseEvent is valid only for mouse
    // events. The event is still passed on to QDialog afterwards.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (auto *image = qobject_cast<QLabel *>(watched); image && PictureButtons.contains(image))
            Image_1798Click(image);
    }
    return QDialog::eventFilter(watched, event);
}

// Picture, code and button are reset together, so an empty Label_new_picture stands for no choice;
// FormShow relies on that.
void TForm_AIs_Replace::clearChoice()
{
    Image1->clear();
    Label_new_picture->clear();
    Button_Replace->setEnabled(false);
}

void TForm_AIs_Replace::FormShow()
{
    // The old picture and type are taken over before the comparison below, which needs the tab's
    // current type.
    Image2->setPixmap(pictureOf(m_ais.Image1));
    Label_old_picture->setText(m_ais.Label_AIs_TYPE_ID->text());
    ScrollBox1->verticalScrollBar()->setValue(0);
    // A kept choice of 1413 stays ready while the tab shows 1798, but is dropped when the tab
    // shows 1413, as there would be nothing to replace.
    if (Label_new_picture->text() != Label_old_picture->text() && !Label_new_picture->text().isEmpty())
        Button_Replace->setEnabled(true);
    else
        clearChoice();
}

void TForm_AIs_Replace::Image_1798Click(QLabel *sender)
{
    if (!sender)
        return;
    Image1->setPixmap(pictureOf(sender));
    // "Image_" and four digits: the type is the name's characters 7 to 10.
    Label_new_picture->setText(sender->objectName().mid(6, 4));
    // Picking the type the AI already has cancels the choice.
    if (Label_new_picture->text() == Label_old_picture->text())
        clearChoice();
    else
        Button_Replace->setEnabled(true);
}

// Swaps the picture grid and the type list. The choice is dropped with the swap, since
// Button_ReplaceClick takes the description from the list whenever CheckBox1 is on, and a code
// picked in the grid would not belong to it.
void TForm_AIs_Replace::CheckBox1Click()
{
    ScrollBox1->setVisible(!CheckBox1->isChecked());
    ListView1->setVisible(CheckBox1->isChecked());
    clearChoice();
}

void TForm_AIs_Replace::ListView1Click()
{
    const QTreeWidgetItem *entry = selectedRow(ListView1);
    if (!entry) {
        clearChoice();
        return;
    }
    Label_new_picture->setText(entry->text(1));
    Button_Replace->setEnabled(true);
    // Tries the type's own picture, then UNKNOWN; when both fail, the picture of an earlier choice
    // must not remain.
    if (!LoadJpegResource(entry->text(1), Image1) && !LoadJpegResource(QStringLiteral("UNKNOWN"), Image1))
        Image1->clear();
}

void TForm_AIs_Replace::Button_ReplaceClick()
{
    XmlDocument &document = m_project.projectDocument();
    if (!document.isActive())
        return;
    QTreeWidget *ais = m_ais.ListView_AIs;
    const QList<QTreeWidgetItem *> rows = selectedRows(ais);
    const QString newType = Label_new_picture->text();
    const QString question = QStringLiteral("Want you replace %1 selected AI(s) ").arg(rows.size())
                             + Label_old_picture->text() + QStringLiteral("        \nwith ") + newType
                             + QStringLiteral(" ?");
    // Any answer but OK leaves before UndoAction and the first edit, so the document and the rows
    // stay as they were.
    if (Dialogs::instance().messageBox(question, QStringLiteral("Replace ??"), dlg::Buttons::OkCancel,
                                       dlg::Icon::Question)
        != dlg::Ok)
        return;

    m_project.UndoAction();
    // Every AI element of an ID gets the type, not only the first; one pass
    // over the map finds them all.
    QHash<QString, QList<XmlNode>> byId;
    XmlNode root = document.documentElement();
    for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling())
        if (item.nodeName() == element::AI)
            byId[item.findChildText(element::ID)].append(item);
    // Null while the picture grid is in use, which supplies no description; column 1 of the rows
    // then keeps its text.
    const QTreeWidgetItem *entry = CheckBox1->isChecked() ? selectedRow(ListView1) : nullptr;
    const ListTextUpdate texts(ais);
    for (QTreeWidgetItem *row : rows) {
        // An ID that is not in the map yields an empty list, so no element is written for that
        // row. The XmlNode copies refer to the document's own elements, so setText changes the
        // document.
        for (XmlNode ai : byId.value(row->text(0)))
            ai.child(element::TYPE_ID).setText(newType);
        row->setText(2, newType);
        // The list shows the type's description; the AI's NAME stays.
        if (entry)
            row->setText(1, entry->text(0));
    }
    // Sets the tab's picture directly from the chosen one, whichever of the two pickers supplied
    // it.
    m_ais.Image1->setPixmap(pictureOf(Image1));
    accept();
}
