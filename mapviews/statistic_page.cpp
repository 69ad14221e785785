/*
 * Fills a page of labels with counts from the open project and its script, and writes a few edits
 * back to the project. Showing the page computes the figures anew, while projectReset returns the
 * labels to their empty state. The edit handlers share one order: leave when there is no project
 * root, take the undo copy, then change the document. An event filter makes two of the labels
 * clickable and leads to their input dialogs.
 */
#include "mapviews/statistic_page.h"

#include "core/document/elementnames.h"
#include "core/helpers/openproject.h"
#include "core/helpers/readlimits.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/pictures.h"
#include "core/platform/textfile.h"
#include "mapviews/statistics.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>

#include <utility>

namespace {

const QString MapType = QStringLiteral("MAP_TYPE");
const QString MapAttrib = QStringLiteral("MAP_ATTRIB");
const QString Terrain = QStringLiteral("TERRAIN");
const QString TerrainFile = QStringLiteral("TERRAIN_FILE");

// Works on a copy of the palette and sets it back, so the label's other colours stay as they are.
void setBackground(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

} // namespace

StatisticPage::StatisticPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    // clicked, unlike toggled, is not emitted by setChecked(). Ticking the boxes while the page
    // fills itself therefore takes no undo copy and does not append a flag a second time.
    for (QCheckBox *box : {CheckBox_Statistic_IFL, CheckBox_Statistic_ZRC, CheckBox_Statistic_STR})
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBox_Statistic_ZRCClick(box); });
    // QLabel has no clicked signal, so eventFilter watches these two for mouse releases.
    Label_Statistic_MapName->installEventFilter(this);
    Label_Statistic_MapMaker1->installEventFilter(this);
    connectPageShow(this, parent, [this] { TabSheet_StatisticShow(); });
}

void StatisticPage::projectReset()
{
    const QList<QLabel *> figures = {
        Label_Statistic_AI,
        Label_Statistic_Static,
        Label_Statistic_Dynamic,
        Label_Statistic_Vehicle,
        Label_Statistic_Marker,
        Label_Statistic_S_Marker,
        Label_Statistic_Lfp,
        Label_Statistic_Effects,
        Label_Statistic_WP_Lists,
        Label_Statistic_WPs,
        Label_Statistic_Tiles,
        Label_Statistic_Diff_AI,
        Label_Statistic_Diff_STATIC,
        Label_Statistic_Diff_DYNAMIC,
        Label_Statistic_Diff_VEHICLE,
        Label_Statistic_Diff_MARKER,
        Label_Statistic_Diff_S_MARKER,
        Label_Statistic_Diff_LFP,
        Label_Statistic_Diff_EFFECTS,
        Label_Statistic_GO_AI,
        Label_Statistic_GO_STATIC,
        Label_Statistic_GO_DYNAMIC,
        Label_Statistic_GO_MARKER,
        Panel1,
        Label46,
        Label92,
        Label93,
    };
    for (QLabel *figure : figures)
        figure->setText(QStringLiteral("0"));
    Label_Statistic_Diff_total->setText(QStringLiteral("0 Types Total"));
    for (QLabel *name : {Label_Statistic_MapName, Label_Statistic_MapMaker1, Label_Statistic_DesigName,
                         Label_Statistic_MapType, Label_Statistic_terrain_file})
        name->clear();
    Image3->clear();
    // Removes the red that a script with uneven condition counts may have left behind.
    setBackground(Label93, m_project.pageSettings().formColor);
    for (QCheckBox *box : {CheckBox_Statistic_IFL, CheckBox_Statistic_ZRC, CheckBox_Statistic_STR})
        box->setChecked(false);
}

void StatisticPage::TabSheet_StatisticShow()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    WaitCursor wait;
    // repaint() draws at once instead of waiting for the event loop, which the counting below
    // would hold up.
    if (QWidget *window = this->window())
        window->repaint();
    // The three numbered labels are filled again only when a script is read. Without this, a map
    // with no readable script would keep showing the previous counts.
    for (QLabel *figure : {Label46, Label92, Label93, Panel1})
        figure->setText(QStringLiteral("0"));
    setBackground(Label93, m_project.pageSettings().formColor);

    // Named access adds what the map lacks, as the page always did.
    const QString designer = root.child(element::DESIGNER_NAME).text();
    Label_Statistic_MapMaker1->setText(designer);
    Label_Statistic_DesigName->setText(designer);
    Label_Statistic_MapType->setText(root.child(MapType).text());
    const QString attributes = root.child(MapAttrib).text();
    // The caption of a box is also its key: hasAttribute looks for "GEN" followed by the caption,
    // so changing a caption changes which flag the box stands for.
    for (QCheckBox *box : {CheckBox_Statistic_IFL, CheckBox_Statistic_ZRC, CheckBox_Statistic_STR})
        box->setChecked(statistics::hasAttribute(attributes, box->text()));

    const statistics::ItemCounts counts = statistics::countItems(root);

    const QString script = paths::sideFile(m_project.projectPath(), QStringLiteral("zrc"));
    if (QFileInfo::exists(script)) {
        QStringList lines;
        QString error = readlimits::scriptRefusal(script);
        // The file is read only when the refusal text is empty. Either way error then holds the
        // message that the box below shows.
        if (error.isEmpty() && textfile::readLines(script, lines, &error)) {
            const statistics::ScriptCounts zrc = statistics::countScript(lines);
            Label46->setText(QString::number(zrc.lines));
            Label92->setText(QString::number(zrc.conditionStarts));
            Label93->setText(QString::number(zrc.conditionEnds));
            // A line such as "if a then b endif" counts as a start and as an end and stays
            // balanced. Three starts against two ends turn the label red.
            if (zrc.conditionStarts != zrc.conditionEnds)
                setBackground(Label93, Qt::red);
        } else {
            // A script that fails is reported, but the item figures below are still filled in.
            Dialogs::instance().messageBox(error, QStringLiteral("  Abort !!"), dlg::Buttons::Ok, dlg::Icon::Error);
        }
    }

    // Figures overlap in places: a marker of the waypoint type raises both the marker and the
    // waypoint count. A type text shared by several kinds is counted as different only once, under
    // the kind that met it first.
    const std::pair<QLabel *, int> figures[] = {
        {Label_Statistic_AI, counts.items[statistics::Person]},
        {Label_Statistic_Static, counts.items[statistics::Static]},
        {Label_Statistic_Dynamic, counts.items[statistics::Dynamic]},
        {Label_Statistic_Vehicle, counts.items[statistics::Vehicle]},
        {Label_Statistic_Marker, counts.items[statistics::Marker]},
        {Label_Statistic_S_Marker, counts.items[statistics::SoundMarker]},
        {Label_Statistic_Lfp, counts.items[statistics::Lfp]},
        {Label_Statistic_Effects, counts.items[statistics::Effect]},
        {Label_Statistic_WP_Lists, counts.waypointLists},
        {Label_Statistic_WPs, counts.waypoints},
        {Label_Statistic_Tiles, counts.tiles},
        {Label_Statistic_Diff_AI, counts.differentTypes[statistics::Person]},
        {Label_Statistic_Diff_STATIC, counts.differentTypes[statistics::Static]},
        {Label_Statistic_Diff_DYNAMIC, counts.differentTypes[statistics::Dynamic]},
        {Label_Statistic_Diff_VEHICLE, counts.differentTypes[statistics::Vehicle]},
        {Label_Statistic_Diff_MARKER, counts.differentTypes[statistics::Marker]},
        {Label_Statistic_Diff_S_MARKER, counts.differentTypes[statistics::SoundMarker]},
        {Label_Statistic_Diff_LFP, counts.differentTypes[statistics::Lfp]},
        {Label_Statistic_Diff_EFFECTS, counts.differentTypes[statistics::Effect]},
        {Label_Statistic_GO_AI, counts.overviewPersons()},
        {Label_Statistic_GO_STATIC, counts.overviewStatic()},
        {Label_Statistic_GO_DYNAMIC, counts.overviewDynamic()},
        {Label_Statistic_GO_MARKER, counts.overviewMarkers()},
        {Panel1, counts.totalObjects()},
    };
    for (const auto &[label, value] : figures)
        label->setText(QString::number(value));
    // The total leaves out markers and sound markers, so it can be smaller than the sum of the
    // per-kind figures.
    Label_Statistic_Diff_total->setText(QString::number(counts.typesTotal()) + QStringLiteral(" Types Total"));
    Label_Statistic_MapName->setText(m_project.missionName());

    QString terrain = root.child(Terrain).child(TerrainFile).text();
    // Drops the last four characters whatever they are, room for a dot and three letters:
    // "a-b.xyz" becomes "a-b". A text of four characters or fewer becomes empty.
    terrain.chop(4);
    Label_Statistic_terrain_file->setText(terrain);
    // replace() changes the string in place, so it runs on a copy. "a-b" is shown with its hyphen
    // while the picture is looked up as "a_b". On failure the previous terrain's picture must go.
    if (!LoadJpegResource(QString(terrain).replace(QLatin1Char('-'), QLatin1Char('_')), Image3))
        Image3->clear();
}

// The box already has its new state when clicked arrives. Ticking appends the flag and a space;
// unticking removes the flag's first occurrence and the character after it, so "GENA GENB "
// without "A" is "GENB ".
void StatisticPage::CheckBox_Statistic_ZRCClick(QCheckBox *sender)
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    m_project.UndoAction();
    XmlNode attributes = root.child(MapAttrib);
    attributes.setText(statistics::withAttribute(attributes.text(), sender->text(), sender->isChecked()));
}

void StatisticPage::Label_Statistic_MapNameClick()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    QString name = Label_Statistic_MapName->text();
    // The dialog edits name in place. Cancelling or confirming the same text leaves before
    // UndoAction, so no undo copy is taken for an edit that changes nothing.
    if (!Dialogs::instance().inputQuery(QStringLiteral("Mission Name"), QStringLiteral("Mission Name"), name)
        || name == Label_Statistic_MapName->text())
        return;
    m_project.UndoAction();
    root.child(element::MISSION_NAME).setText(name);
    Label_Statistic_MapName->setText(name);
    // The project holds the mission name apart from the document, and TabSheet_StatisticShow reads
    // it from there. Without this call the label would fall back to the old name on the next show.
    m_project.setMissionName(name);
}

void StatisticPage::Label_Statistic_MapMaker1Click()
{
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    QString name = Label_Statistic_MapMaker1->text();
    if (!Dialogs::instance().inputQuery(QStringLiteral("Designer Name"), QStringLiteral("Map Maker"), name)
        || name == Label_Statistic_MapMaker1->text())
        return;
    m_project.UndoAction();
    root.child(element::DESIGNER_NAME).setText(name);
    Label_Statistic_MapMaker1->setText(name);
    // The designer is shown in two labels, and both must follow the edit.
    Label_Statistic_DesigName->setText(name);
}

bool StatisticPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        // The button that receives a press also gets its release, even outside its area. The
        // rectangle test lets the user cancel by dragging off the label before letting go.
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == Label_Statistic_MapName)
                Label_Statistic_MapNameClick();
            else if (label == Label_Statistic_MapMaker1)
                Label_Statistic_MapMaker1Click();
        }
    }
    // The release is passed on even after a dialog was shown, so the label still handles its own
    // events.
    return QWidget::eventFilter(watched, event);
}
