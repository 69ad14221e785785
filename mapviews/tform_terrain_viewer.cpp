/*
 * Shows the picture and heading of the entry chosen in one of two lists. Choosing an entry, moving
 * the focus to a list and opening the dialog all end in a Click method, which passes heading and
 * picture name to showPicture. Both lists share the one label and the one image, so whichever list
 * acted last decides what is visible.
 */
#include "mapviews/tform_terrain_viewer.h"

#include "core/helpers/listcolors.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/pictures.h"
#include "mapviews/terrainnames.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QShowEvent>

TForm_Terrain_Viewer *Form_Terrain_Viewer = nullptr;

namespace {

void setListBackground(QComboBox *list, const QColor &color)
{
    QPalette palette = list->palette();
    // The widget style decides which of these roles paints a combo box, so all three get the
    // colour.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, color);
    list->setPalette(palette);
}

} // namespace

TForm_Terrain_Viewer::TForm_Terrain_Viewer(OpenProject &project, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_project(project)
{
    Form_Terrain_Viewer = this;
    setupUi(this);
    // A tool window drawn at its size: it cannot be dragged larger or maximised.
    fixWindowSize(this);
    // QComboBox has no signal for gaining the focus, so eventFilter watches for it; setupUi must
    // have created the lists by now.
    ComboBox_Terrain->installEventFilter(this);
    ComboBox_Environment->installEventFilter(this);
    // A choice by mouse or by the arrow keys.
    connect(ComboBox_Terrain, &QComboBox::activated, this, [this] { ComboBox_TerrainClick(); });
    // activated also fires when the current entry is picked again, and stays silent when code
    // changes the index.
    connect(ComboBox_Environment, &QComboBox::activated, this, [this] { ComboBox_EnvironmentClick(); });
    FormCreate();
}

TForm_Terrain_Viewer::~TForm_Terrain_Viewer()
{
    // The pointer is cleared only while it still names this instance, so a newer one stays
    // reachable.
    if (Form_Terrain_Viewer == this)
        Form_Terrain_Viewer = nullptr;
}

void TForm_Terrain_Viewer::FormCreate()
{
    SetFormColor(this, m_project.pageSettings().formColor);
}

void TForm_Terrain_Viewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example after minimising, and do
    // not count as an opening.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Terrain_Viewer::FormShow()
{
    ComboBox_TerrainClick();
}

bool TForm_Terrain_Viewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ComboBox_Terrain)
            ComboBox_TerrainEnter();
        else if (watched == ComboBox_Environment)
            ComboBox_EnvironmentEnter();
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Terrain_Viewer::showPicture(const QString &heading, const QString &name)
{
    Label1->setText(heading);
    // Without clearing, the previous entry's picture would remain under the new heading.
    if (!LoadJpegResource(name.toUpper(), Image1))
        Image1->clear();
}

void TForm_Terrain_Viewer::ComboBox_TerrainClick()
{
    const int index = ComboBox_Terrain->currentIndex();
    if (index < 0)
        return;
    // The group is found by list position, so the list must keep the order viewerGroup counts in.
    showPicture(ComboBox_Terrain->currentText() + QStringLiteral("   ") + terrain::viewerGroup(index),
                ComboBox_Terrain->currentText());
}

void TForm_Terrain_Viewer::ComboBox_EnvironmentClick()
{
    if (ComboBox_Environment->currentIndex() < 0)
        return;
    showPicture(ComboBox_Environment->currentText(), ComboBox_Environment->currentText());
}

void TForm_Terrain_Viewer::ComboBox_TerrainEnter()
{
    setListBackground(ComboBox_Terrain, clCream);
    setListBackground(ComboBox_Environment, clBlack);
    ComboBox_TerrainClick();
}

void TForm_Terrain_Viewer::ComboBox_EnvironmentEnter()
{
    setListBackground(ComboBox_Environment, clCream);
    setListBackground(ComboBox_Terrain, clBlack);
    ComboBox_EnvironmentClick();
}
