/*
 * Runs the page around one cycle. A fill copies the document's values into editors and into
 * references beside them, the user's changes are compared with those references, and APPLY writes
 * what changed and moves the text and colour references up to the editors. The text colour of
 * twelve labels is the only record that a value was changed, and APPLY does nothing unless one of
 * them is red. The panels' palettes likewise are the only store of the three colours. The tile
 * controls bypass the marks: after a confirmation they edit the document directly and then fill
 * the whole page again.
 */
#include "mapviews/terrain_page.h"

#include "core/helpers/inputfilters.h"
#include "core/helpers/listcolors.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/pictures.h"
#include "core/platform/resources.h"
#include "mapviews/terrainrules.h"
#include "mapviews/terraintiles.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace {

// The project's colour values keep red in the low byte (0x00BBGGRR).
QColor fromWindowsColor(quint32 c)
{
    // The alpha of the result is opaque and the top byte of the value is ignored: 0x00563412 gives
    // red 0x12, green 0x34 and blue 0x56.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of fromWindowsColor for opaque colours: red 0x12, green 0x34 and blue 0x56 give
// 0x00563412. The alpha is dropped, so the top byte stays zero.
quint32 toWindowsColor(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Reads back what setPanelColor stored. APPLY takes the colours to write from here, so a panel
// must not be tinted for any other purpose.
QColor panelColor(const QFrame *panel)
{
    return panel->palette().color(QPalette::Window);
}

void setPanelColor(QFrame *panel, const QColor &color)
{
    // The widget's palette can't be changed in place, so a copy is altered and set again. Setting
    // the role without a colour group covers the active, inactive and disabled looks alike, which
    // keeps panelColor independent of the window's state.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

// Compares the 8-bit red, green and blue only. QColor's own comparison also looks at the alpha and
// at the colour model, so a colour picked as HSV could differ from the same colour built from RGB.
bool sameColor(const QColor &a, const QColor &b)
{
    return (a.rgb() & 0xFFFFFF) == (b.rgb() & 0xFFFFFF);
}

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The first entry whose text equals text exactly, else text appended; the
// entry is selected.
void selectOrAppend(QComboBox *list, const QString &text)
{
    // The search is case-sensitive, so a map text that differs from an entry only in case is
    // appended as an entry of its own.
    int index = int(entries(list).indexOf(text));
    if (index < 0) {
        list->addItem(text);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

} // namespace

TerrainPage::TerrainPage(OpenProject &project, QWidget *parent) : QWidget(parent), m_project(project)
{
    setupUi(this);
    // The handlers compare with these indexes, so they get valid starting values here, before the
    // page is first filled.
    m_timeOfDayTag = ComboBox_Terrain_TimeofDay->currentIndex();
    m_timeOfDayRateTag = ComboBox_Terrain_TimeofDayRate->currentIndex();
    m_environmentTag = ComboBox_Terrain_ENV->currentIndex();
    // No replacement is chosen at first. An index below zero is what keeps the Replace button
    // disabled in ComboBox_terrain_tilesChange.
    ComboBox_terrain_tiles_replace->setCurrentIndex(-1);

    // The number edits take digits only, an edit left empty shows "0", and
    // three of them stop typing at their length (text from the map is not cut).
    const struct {
        QLineEdit *edit;
        // Zero means that typing has no length limit.
        int typedLength;
        void (TerrainPage::*change)();
    } numberEdits[] = {
        {Edit_Terrain_FOG_Disdance, 4, &TerrainPage::Edit_Terrain_FOG_DisdanceChange},
        {Edit_Terrain_SKY_high, 0, &TerrainPage::Edit_Terrain_SKY_highChange},
        {Edit_Terrain_SKY_speed, 3, &TerrainPage::Edit_Terrain_SKY_speedChange},
        {Edit_Terrain_WATER_Level, 0, &TerrainPage::Edit_Terrain_WATER_LevelChange},
        {Edit_Terrain_WATER_Murk, 3, &TerrainPage::Edit_Terrain_WATER_MurkChange},
    };
    // The lambda copies the member pointer out of the table entry, because the table is a local of
    // the constructor and is gone when the signal arrives.
    for (const auto &e : numberEdits) {
        installNumberFilter(e.edit);
        installEmptyToZero(e.edit);
        if (e.typedLength > 0)
            installTypedLengthLimit(e.edit, e.typedLength);
        // Every change, also from code: the limits act on what the page fills in.
        connect(e.edit, &QLineEdit::textChanged, this, [this, change = e.change] { (this->*change)(); });
    }

    // The drop-downs' handlers run for the user's choices only.
    const struct {
        QComboBox *list;
        void (TerrainPage::*change)();
    } lists[] = {
        {ComboBox_Terrain_TimeofDay, &TerrainPage::ComboBox_Terrain_TimeofDayChange},
        {ComboBox_Terrain_TimeofDayRate, &TerrainPage::ComboBox_Terrain_TimeofDayRateChange},
        {ComboBox_Terrain_ENV, &TerrainPage::ComboBox_Terrain_ENVChange},
        {ComboBox_Terrain_FOG_typ, &TerrainPage::ComboBox_Terrain_FOG_typChange},
    };
    // The activated signal is not sent by setCurrentIndex, so filling the page does not run these
    // handlers. With currentIndexChanged they would run in the middle of a fill, against
    // references not yet renewed.
    for (const auto &l : lists)
        connect(l.list, &QComboBox::activated, this, [this, change = l.change] { (this->*change)(); });

    // A QFrame has no clicked signal, so eventFilter makes clicks out of the mouse releases on
    // these three panels. The reference panels get no filter and stay display only.
    for (QFrame *panel : {Panel_Terrain_FOG_color2, Panel_Terrain_SKY_color2, Panel_Terrain_WATER_color2})
        panel->installEventFilter(this);

    // The list itself is passed along, since both lists share one handler that needs to know which
    // was used.
    for (QComboBox *tiles : {ComboBox_terrain_tiles, ComboBox_terrain_tiles_replace})
        connect(tiles, &QComboBox::activated, this, [this, tiles] { ComboBox_terrain_tilesChange(tiles); });
    for (QPushButton *button : {Button_terrain_tiles_delete, Button_terrain_tiles_replace})
        connect(button, &QPushButton::clicked, this, [this, button] { Button_terrain_tiles_deleteClick(button); });
    connect(Button_terrain_Apply, &QPushButton::clicked, this, [this] { Button_terrain_ApplyClick(); });

    connectPageShow(this, parent, [this] { TabSheet_TerrainShow(); });
}

// Treats a left-button release inside the panel as a click; dragging out of the panel before
// letting go cancels it, as with a button. The event is then passed to the base class and not
// swallowed, so the panel still receives it.
bool TerrainPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        auto *panel = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && panel->rect().contains(mouse->position().toPoint())) {
            if (watched == Panel_Terrain_FOG_color2)
                Panel_Terrain_FOG_color2Click();
            else if (watched == Panel_Terrain_SKY_color2)
                Panel_Terrain_SKY_color2Click();
            else if (watched == Panel_Terrain_WATER_color2)
                Panel_Terrain_WATER_color2Click();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Showing the page

void TerrainPage::TabSheet_TerrainShow()
{
    WaitCursor wait;
    // The tile part is emptied before the document is looked at, so a project without a root or
    // without tiles shows no leftovers of the map shown before.
    ComboBox_terrain_tiles->clear();
    ComboBox_terrain_tiles_replace->setCurrentIndex(-1);
    Label_terrain_tileset->setText(QStringLiteral("NO TileSet"));
    for (QLabel *image : {Image4, Image5, Image6, Image7})
        image->clear();

    const XmlNode root = m_project.projectRoot();
    if (!root.isNull()) {
        // Without TERRAIN the editors keep what they showed; nothing is created.
        if (const XmlNode terrainNode = terrain::firstChildNamed(root, QStringLiteral("TERRAIN"))) {
            const terrain::TerrainShown s = terrain::showTerrain(terrainNode);
            Label_Terrain_TerrainFile->setText(s.terrainFile);
            // A picture that fails to load must not leave the previous terrain's picture beside
            // the new name.
            if (!LoadJpegResource(s.pictureKey, Image4))
                Image4->clear();
            // The list is not cleared between fills, so an environment appended for one map stays
            // available as an entry afterwards.
            selectOrAppend(ComboBox_Terrain_ENV, s.environment);
            ComboBox_Terrain_FOG_typ->setCurrentIndex(s.fogType);
            // This label is both the reference text and the mark of the fog type: the handler
            // compares the list's text with it.
            Label_Terrain_FOG_typ->setText(ComboBox_Terrain_FOG_typ->currentText());

            const struct {
                QLineEdit *edit;
                QLabel *reference;
                const QString &text;
            } numbers[] = {
                {Edit_Terrain_WATER_Level, Label_Terrain_WATER_level, s.waterLevel},
                {Edit_Terrain_WATER_Murk, Label_Terrain_WATER_murk, s.waterMurk},
                {Edit_Terrain_FOG_Disdance, Label_Terrain_FOG_distance, s.fogDistance},
                {Edit_Terrain_SKY_high, Label_Terrain_SKY_high, s.skyHeight},
                {Edit_Terrain_SKY_speed, Label_Terrain_SKY_speed, s.skySpeed},
            };
            for (const auto &n : numbers) {
                // Setting the text runs the edit's change handler, which may shorten or limit it.
                // The reference therefore has to be taken from the edit; taken from the map's
                // text, it could differ from an editor nobody has touched.
                n.edit->setText(n.text);
                n.reference->setText(n.edit->text()); // after the edit's limit
            }

            const struct {
                QFrame *chosen, *reference;
                quint32 color;
            } colors[] = {
                {Panel_Terrain_WATER_color2, Panel_Terrain_WATER_color1, s.waterColor},
                {Panel_Terrain_FOG_color2, Panel_Terrain_FOG_color1, s.fogColor},
                {Panel_Terrain_SKY_color2, Panel_Terrain_SKY_color1, s.skyFogColor},
            };
            // Both panels get the same colour, so the comparison in colorClick starts out equal.
            for (const auto &c : colors) {
                setPanelColor(c.chosen, fromWindowsColor(c.color));
                setPanelColor(c.reference, fromWindowsColor(c.color));
            }

            ComboBox_Terrain_TimeofDay->setCurrentIndex(s.timeOfDay);
            // The length is first looked up among the entries by its value in hours; only a length
            // that no entry stands for is added as a new entry.
            const int rate = terrain::dayLengthEntryIndex(entries(ComboBox_Terrain_TimeofDayRate), s.dayLengthHours);
            if (rate >= 0)
                ComboBox_Terrain_TimeofDayRate->setCurrentIndex(rate);
            else
                selectOrAppend(ComboBox_Terrain_TimeofDayRate, terrain::dayLengthEntry(s.dayLengthHours));
        }

        // Tiles are read from the root, so they are listed even when the map has no TERRAIN
        // element.
        const terrain::TileGroup tiles = terrain::showTiles(root);
        if (tiles.present) {
            Label_terrain_tileset->setText(tiles.tileSet);
            if (!LoadJpegResource(tiles.tileSet, Image5))
                Image5->clear();
            ComboBox_terrain_tiles->addItems(tiles.usedTiles);
            // Filled, the list shows no entry until the user picks one.
            ComboBox_terrain_tiles->setCurrentIndex(-1);
        }
    }

    // After a fill no used tile is chosen, so there is nothing to delete or replace. Picking a
    // used tile enables the controls again. The list's type is spelled out because buttons and a
    // drop-down have no common type that could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{Button_terrain_tiles_delete, Button_terrain_tiles_replace,
                                                             ComboBox_terrain_tiles_replace})
        control->setEnabled(false);

    // Taken after the selections above, since an appended entry changes the index.
    m_timeOfDayTag = ComboBox_Terrain_TimeofDay->currentIndex();
    m_timeOfDayRateTag = ComboBox_Terrain_TimeofDayRate->currentIndex();
    m_environmentTag = ComboBox_Terrain_ENV->currentIndex();
    // Comes last because an edit that has the focus during the fill may have set its mark while
    // its reference was still the old one.
    setAllMarks(false);
}

// ---------------------------------------------------------------------------
// APPLY

void TerrainPage::Button_terrain_ApplyClick()
{
    // Unchanged values end here, before the wait cursor is shown and before an undo step is made.
    if (!anyMarkRed())
        return;
    XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    WaitCursor wait;

    // All twelve values are collected, not just the marked ones; changedTerrainValues picks those
    // to write by comparing them with the TERRAIN node.
    terrain::TerrainEditors editors;
    editors.environment = ComboBox_Terrain_ENV->currentText();
    editors.fogType = ComboBox_Terrain_FOG_typ->currentIndex();
    editors.waterLevel = Edit_Terrain_WATER_Level->text();
    editors.waterMurk = Edit_Terrain_WATER_Murk->text();
    editors.fogDistance = Edit_Terrain_FOG_Disdance->text();
    editors.skyHeight = Edit_Terrain_SKY_high->text();
    editors.skySpeed = Edit_Terrain_SKY_speed->text();
    editors.waterColor = toWindowsColor(panelColor(Panel_Terrain_WATER_color2));
    editors.fogColor = toWindowsColor(panelColor(Panel_Terrain_FOG_color2));
    editors.skyFogColor = toWindowsColor(panelColor(Panel_Terrain_SKY_color2));
    editors.timeOfDay = ComboBox_Terrain_TimeofDay->currentIndex();
    editors.dayLength = ComboBox_Terrain_TimeofDayRate->currentText();

    // Every text is made before the first is written: nothing stops half way.
    const QList<terrain::TerrainWrite> writes =
        terrain::changedTerrainValues(terrain::firstChildNamed(root, QStringLiteral("TERRAIN")), editors);
    // A red mark alone does not make an undo step: there must be something to write. UndoAction
    // has to run before the write, while the document still holds the old values.
    if (!writes.isEmpty()) {
        m_project.UndoAction();
        terrain::writeTerrainValues(root, writes);
    }

    Label_Terrain_FOG_typ->setText(ComboBox_Terrain_FOG_typ->currentText());
    // The edits' present texts become the new references, so later typing is compared with what
    // was applied and not with the last fill.
    for (const auto &[edit, reference] : {std::pair{Edit_Terrain_WATER_Level, Label_Terrain_WATER_level},
                                          std::pair{Edit_Terrain_WATER_Murk, Label_Terrain_WATER_murk},
                                          std::pair{Edit_Terrain_FOG_Disdance, Label_Terrain_FOG_distance},
                                          std::pair{Edit_Terrain_SKY_high, Label_Terrain_SKY_high},
                                          std::pair{Edit_Terrain_SKY_speed, Label_Terrain_SKY_speed}})
        reference->setText(edit->text());
    for (const auto &[chosen, reference] : {std::pair{Panel_Terrain_WATER_color2, Panel_Terrain_WATER_color1},
                                            std::pair{Panel_Terrain_FOG_color2, Panel_Terrain_FOG_color1},
                                            std::pair{Panel_Terrain_SKY_color2, Panel_Terrain_SKY_color1}})
        setPanelColor(reference, panelColor(chosen));
    // The three lists' references stay the entries of the last fill.
    setAllMarks(false);
}

// ---------------------------------------------------------------------------
// Change marks

void TerrainPage::setMark(QLabel *mark, bool changed)
{
    setTextColor(mark, changed ? clRed : clBlack);
}

// Lists the same twelve labels as anyMarkRed. A new value's label belongs in both: left out there,
// a change to that value alone would not let APPLY run; left out here, its mark would stay red
// after a fill.
void TerrainPage::setAllMarks(bool changed)
{
    for (QLabel *mark :
         {Label_Terrain_TimeofDay, Label_Terrain_TimeofDayRate, Label_Terrain_ENV, Label_Terrain_FOG_typ,
          Label_Terrain_FOG_distance, Label_terrain_fog_fogcolor, Label_Terrain_SKY_high, Label_Terrain_SKY_speed,
          Label_terrain_sky_fogcolor, Label_Terrain_WATER_level, Label_Terrain_WATER_murk, Label_terrain_water_color})
        setMark(mark, changed);
}

// Reads the answer back from the label colours, so setMark and this test must agree on clRed as
// the sign of a change.
bool TerrainPage::anyMarkRed() const
{
    for (const QLabel *mark :
         {Label_Terrain_TimeofDay, Label_Terrain_TimeofDayRate, Label_Terrain_ENV, Label_Terrain_FOG_typ,
          Label_Terrain_FOG_distance, Label_terrain_fog_fogcolor, Label_Terrain_SKY_high, Label_Terrain_SKY_speed,
          Label_terrain_sky_fogcolor, Label_Terrain_WATER_level, Label_Terrain_WATER_murk, Label_terrain_water_color})
        if (textColor(mark) == clRed)
            return true;
    return false;
}

// Returning to the entry of the last fill turns the mark black again, since only the index is
// compared and not whether the user made a choice.
void TerrainPage::ComboBox_Terrain_TimeofDayChange()
{
    setMark(Label_Terrain_TimeofDay, ComboBox_Terrain_TimeofDay->currentIndex() != m_timeOfDayTag);
}

void TerrainPage::ComboBox_Terrain_TimeofDayRateChange()
{
    setMark(Label_Terrain_TimeofDayRate, ComboBox_Terrain_TimeofDayRate->currentIndex() != m_timeOfDayRateTag);
}

void TerrainPage::ComboBox_Terrain_ENVChange()
{
    setMark(Label_Terrain_ENV, ComboBox_Terrain_ENV->currentIndex() != m_environmentTag);
}

// Compares texts and not indexes, because the reference is the label's own text, renewed by each
// fill that finds TERRAIN and by APPLY.
void TerrainPage::ComboBox_Terrain_FOG_typChange()
{
    setMark(Label_Terrain_FOG_typ, ComboBox_Terrain_FOG_typ->currentText() != Label_Terrain_FOG_typ->text());
}

void TerrainPage::numberChange(QLineEdit *edit, QLabel *reference, QString (*limit)(const QString &))
{
    // The limit must return an already limited text unchanged, otherwise the handler would call
    // itself without end. After the nested run the outer one goes on with the limited text and
    // sets the same mark. Texts are compared as texts, so 050 against a reference of 50 counts as
    // a change.
    if (limit) {
        const QString limited = limit(edit->text());
        if (limited != edit->text())
            edit->setText(limited); // runs this handler again with the limited text
    }
    // What the page fills in never marks a value.
    if (edit->hasFocus())
        setMark(reference, edit->text() != reference->text());
}

void TerrainPage::Edit_Terrain_SKY_highChange()
{
    numberChange(Edit_Terrain_SKY_high, Label_Terrain_SKY_high, nullptr);
}

void TerrainPage::Edit_Terrain_SKY_speedChange()
{
    numberChange(Edit_Terrain_SKY_speed, Label_Terrain_SKY_speed, nullptr);
}

void TerrainPage::Edit_Terrain_WATER_LevelChange()
{
    numberChange(Edit_Terrain_WATER_Level, Label_Terrain_WATER_level, nullptr);
}

// The typed length stops only the keyboard; limitMurk also acts on a text that comes from the map.
// The same holds for the fog distance below.
void TerrainPage::Edit_Terrain_WATER_MurkChange()
{
    numberChange(Edit_Terrain_WATER_Murk, Label_Terrain_WATER_murk, terrain::limitMurk);
}

void TerrainPage::Edit_Terrain_FOG_DisdanceChange()
{
    numberChange(Edit_Terrain_FOG_Disdance, Label_Terrain_FOG_distance, terrain::limitFogDistance);
}

// The dialog starts from the panel's present colour and puts the choice into the same variable. On
// cancel neither panel nor mark changes. Choosing the reference colour again clears the mark.
void TerrainPage::colorClick(QFrame *chosen, QFrame *reference, QLabel *mark)
{
    QColor color = panelColor(chosen);
    if (!Dialogs::instance().chooseColor(color))
        return;
    setPanelColor(chosen, color);
    setMark(mark, !sameColor(color, panelColor(reference)));
}

void TerrainPage::Panel_Terrain_SKY_color2Click()
{
    colorClick(Panel_Terrain_SKY_color2, Panel_Terrain_SKY_color1, Label_terrain_sky_fogcolor);
}

void TerrainPage::Panel_Terrain_WATER_color2Click()
{
    colorClick(Panel_Terrain_WATER_color2, Panel_Terrain_WATER_color1, Label_terrain_water_color);
}

void TerrainPage::Panel_Terrain_FOG_color2Click()
{
    colorClick(Panel_Terrain_FOG_color2, Panel_Terrain_FOG_color1, Label_terrain_fog_fogcolor);
}

// ---------------------------------------------------------------------------
// Tiles

void TerrainPage::ComboBox_terrain_tilesChange(QComboBox *sender)
{
    if (!sender)
        return;
    // The used tile is drawn in Image6 and the replacement in Image7, so both can be seen side by
    // side before replacing.
    QLabel *image = sender->objectName() == QLatin1String("ComboBox_terrain_tiles") ? Image6 : Image7;
    // The entry's text determines the rectangle of the tile within the tile set's picture. A text
    // that yields none clears the image without a message.
    const std::optional<QRect> cell = terrain::tileCell(sender->currentText());
    if (!cell) {
        image->clear();
        return;
    }
    Dialogs &dialogs = Dialogs::instance();
    const QString tileSet = Label_terrain_tileset->text();
    // Looked up before loading so that a missing picture and one that can't be loaded get
    // different messages. The tile set TRNTILE1, for example, needs BILD_TRNTILE1.jpg.
    if (findResource(QStringLiteral(":/pictures"), QStringLiteral("BILD_%1.jpg").arg(tileSet)).isEmpty()) {
        dialogs.showMessage(QStringLiteral("Tile Set not available !"));
        image->clear();
        return;
    }
    QImage picture;
    if (!LoadJpegResource(tileSet, picture)) {
        dialogs.showMessage(QStringLiteral("Memory Problem !"));
        image->clear();
        return;
    }
    // Cuts the one tile out of the whole picture and stretches it to 64 by 64 pixels, without
    // keeping the proportions of the cell.
    image->setPixmap(QPixmap::fromImage(picture.copy(*cell).scaled(64, 64)));

    // Deleting needs a used tile; replacing needs a used tile and a replacement. Both lists are
    // asked whichever was the sender, so the state is right after a pick in either one.
    const bool used = ComboBox_terrain_tiles->currentIndex() >= 0;
    Button_terrain_tiles_delete->setEnabled(used);
    ComboBox_terrain_tiles_replace->setEnabled(used);
    Button_terrain_tiles_replace->setEnabled(used && ComboBox_terrain_tiles_replace->currentIndex() >= 0);
}

void TerrainPage::Button_terrain_tiles_deleteClick(QObject *sender)
{
    // Any sender but the delete button, a null one included, is handled as a replacement.
    const bool remove = sender && sender->objectName() == QLatin1String("Button_terrain_tiles_delete");
    Dialogs &dialogs = Dialogs::instance();
    const int answer = remove ? dialogs.messageBox(QStringLiteral("Want you chosen TILE delete at all ?    "),
                                                   QStringLiteral("Delete chosen TILE at all ?"),
                                                   dlg::Buttons::OkCancel, dlg::Icon::Question)
                              : dialogs.messageBox(QStringLiteral("Want you chosen TILE replace at all ?    "),
                                                   QStringLiteral("Replace chosen TILE at all ?"),
                                                   dlg::Buttons::OkCancel, dlg::Icon::Question);
    if (answer != dlg::Ok)
        return;
    const XmlNode root = m_project.projectRoot();
    if (root.isNull())
        return;
    // Both texts are read before the refill below, which empties the used list and deselects the
    // replacement.
    const QString tile = ComboBox_terrain_tiles->currentText().trimmed();
    const QString replacement = ComboBox_terrain_tiles_replace->currentText().trimmed();

    // Called only after the user has confirmed and a root was found, and before the edit, so
    // cancelling leaves no undo step behind.
    m_project.UndoAction();
    const int count =
        terrain::editTiles(root, tile, remove ? terrain::TileEdit::Delete : terrain::TileEdit::Replace, replacement);
    // The used tiles have changed, so the list is built anew. This reads the whole page again,
    // TERRAIN editors and marks included, and disables the tile buttons until the next pick.
    TabSheet_TerrainShow();
    dialogs.showMessage(QStringLiteral("%1 TILE(S) %2 !")
                            .arg(count)
                            .arg(remove ? QStringLiteral("deleted") : QStringLiteral("replaced")));
}
