/*
 * Runs the population dialog from the editor's interfaces to a finished placement. SetInterface
 * takes the host and data pointers, and the data interface leads to a queued FillPalette;
 * AreaReport stores the area and brings the window back. Populate then reads the settings, copies
 * the selected palette entries and passes both to the extension between the host's progress calls.
 * CloseDialog ends all of this once: it returns the palette, tells the extension and has the
 * window destroyed. List items hold raw pointers into the palette, so the list must be emptied
 * before the palette goes back.
 */
#include "editor_plugin/populationdialog.h"

#include "editor_plugin/extension.h"
#include "editor_plugin/pluginwindows.h"
#include "ui_brennik_population.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <new>
#include <vector>

namespace brennik {

namespace {

// The last reported area, shared by every dialog of the library: a later
// dialog's Populate works on it, and so does the default area a run set.
SelectedArea moduleArea{0, 0, 0, 0};

// Reverses the cast made in FillPalette. An item without stored data reads as 0 and so gives null.
// The pointer holds only until the palette is released.
PaletteEntry *EntryOf(const QListWidgetItem *item)
{
    return reinterpret_cast<PaletteEntry *>(static_cast<quintptr>(item->data(Qt::UserRole).toULongLong()));
}

} // namespace

// Counts depth instead of keeping a flag, so a handler that runs inside another does not end the
// outer one's protection. The decrement after the call touches the dialog, which must therefore
// still exist by then.
template <typename Handler> void PopulationDialog::OnOwnEvent(Handler handler)
{
    // Commands of the dialog's own controls run inside their event
    // handlers, where the dialog must not be destroyed at once.
    ++ownHandlerDepth;
    handler();
    --ownHandlerDepth;
}

PopulationDialog::PopulationDialog(QWidget *owner, PopulationExtension *openedBy)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      extension(openedBy), ui(std::make_unique<Ui::BrennikPopulation>())
{
    // The loops over edits run to kNumberFieldCount, so a new row in kNumberFields needs a larger
    // array and a new number here.
    static_assert(sizeof edits / sizeof edits[0] == 17);
    TrackWindow(this);
    ui->setupUi(this);
    objectList = ui->objectList;
    useTerrainHeight = ui->useTerrainHeight;
    useHeightClamp = ui->useHeightClamp;
    useSlopeClamp = ui->useSlopeClamp;
    alignToSlope = ui->alignToSlope;
    populateButton = ui->populate;
    areaText = ui->areaText;

    // The menu bar above the controls, the window as large as both.
    const QSize client = PlaceInDialogUnits(ui->client);
    const int menuHeight = ui->menuBar->sizeHint().height();
    ui->menuBar->setGeometry(0, 0, client.width(), menuHeight);
    ui->client->move(0, menuHeight);
    setFixedSize(client.width(), client.height() + menuHeight);

    // Edits that take digits only (and a minus where the limits allow one).
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const NumberField &field = kNumberFields[i];
        // The table's names must match the object names in the form, because findChild returns
        // null for a name it does not find.
        edits[i] = ui->client->findChild<QLineEdit *>(QString::fromLatin1(field.name));
        if (field.digitsOnly) {
            // An empty text also matches, and later reads as 0. The slope limits start at 0 and so
            // refuse a minus, while the height fields accept one.
            const QString pattern = field.low < 0 ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*");
            edits[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edits[i]));
        }
    }

    // The extension is tested when the action fires, since CloseDialog sets it to null while the
    // window may still wait for its destruction.
    connect(ui->usage, &QAction::triggered, this, [this] {
        OnOwnEvent([this] {
            if (extension)
                extension->OpenUsageDialog();
        });
    });
    connect(ui->about, &QAction::triggered, this, [this] {
        OnOwnEvent([this] {
            if (extension)
                extension->OpenAboutDialog();
        });
    });
    connect(ui->selectArea, &QPushButton::clicked, this, [this] { OnOwnEvent([this] { SelectArea(); }); });
    connect(ui->populate, &QPushButton::clicked, this, [this] { OnOwnEvent([this] { Populate(); }); });
    connect(ui->done, &QPushButton::clicked, this, [this] { OnOwnEvent([this] { CloseDialog(true); }); });

    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
    // Fills the edits, so it has to come after the loop that finds them.
    InitDialog();
}

PopulationDialog::~PopulationDialog()
{
    // The extension is still set only when the window is destroyed without CloseDialog, for
    // instance along with its owner. After CloseDialog it is null, so the extension is not told
    // twice.
    UntrackWindow(this);
    if (extension)
        extension->PopulationDialogClosed(this);
}

void PopulationDialog::InitDialog()
{
    // The cast to unsigned suits a table whose initial values are all 0 or more; -1 would show as
    // 4294967295.
    for (int i = 0; i < kNumberFieldCount; ++i)
        edits[i]->setText(QString::number(static_cast<std::uint32_t>(kNumberFields[i].initial)));
    useTerrainHeight->setChecked(true);
    useHeightClamp->setChecked(false);
    useSlopeClamp->setChecked(false);
    objectList->setFocus();
}

void PopulationDialog::SetInterface(int which, std::uintptr_t pointer)
{
    if (which == 0) {
        host = reinterpret_cast<MorlExtensionHost *>(pointer);
    } else if (which == 1) {
        data = reinterpret_cast<MorlExtensionData *>(pointer);
        // Queued, so this call returns to its caller before GetPalette runs. With the dialog as
        // context, Qt drops the pending call if the dialog is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { FillPalette(); }, Qt::QueuedConnection);
    }
}

void PopulationDialog::FillPalette()
{
    // The queued call can still arrive after CloseDialog, while the destruction waits for the
    // event loop.
    if (closed || !data)
        return;
    data->GetPalette(&palette);
    // Set before the test for an empty palette, so that CloseDialog hands back even a palette
    // without entries.
    paletteFilled = true;
    objectList->clear();
    if (palette.count <= 0 || !palette.entries)
        return;
    for (std::int32_t i = 0; i < palette.count; ++i) {
        PaletteEntry *entry = &palette.entries[i];
        const QString name = FromSingleByte(entry->name);
        // Sorted without regard to letter case; an entry goes behind the
        // names equal to its own, and its item carries that very entry.
        int row = 0;
        // Names arriving as "oak", "Ash", "OAK" end up as Ash, oak, OAK, because a result of 0
        // steps past the equal name.
        while (row < objectList->count()
               && QString::compare(objectList->item(row)->text(), name, Qt::CaseInsensitive) <= 0)
            ++row;
        auto *item = new QListWidgetItem(name);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<quintptr>(entry))));
        objectList->insertItem(row, item);
    }
}

void PopulationDialog::AreaReport(const SelectedArea *area)
{
    if (closed || !area)
        return;
    // Copied, so the caller's area need not outlive this call.
    moduleArea = *area;
    populateButton->setEnabled(true);
    areaText->setText(QString::asprintf("Area Selected: ( %d,%d to %d,%d )", moduleArea.x0, moduleArea.y0,
                                        moduleArea.x1, moduleArea.y1));
    // Undoes the hide in SelectArea and puts the window in front.
    show();
    raise();
    activateWindow();
}

void PopulationDialog::SelectArea()
{
    // Hidden first: a host that reports the area at once shows it again.
    hide();
    if (data)
        data->BeginAreaSelection();
}

void PopulationDialog::ReadSettings(PopulationSettings &settings, std::int32_t &objectCount) const
{
    settings = PopulationSettings{};
    settings.useTerrainHeight = useTerrainHeight->isChecked() ? 1 : 0;
    settings.alignToSlope = alignToSlope->isChecked() ? 1 : 0;
    settings.useHeightClamp = useHeightClamp->isChecked() ? 1 : 0;
    settings.useSlopeClamp = useSlopeClamp->isChecked() ? 1 : 0;
    for (int i = 0; i < kNumberFieldCount; ++i) {
        const NumberField &field = kNumberFields[i];
        // Read first, then limited: "12000" as the object count gives 9999, and "12abc" as the
        // base height gives 12.
        const std::int32_t value =
            LimitValue(ReadDialogInt(edits[i]->text().toStdString(), field.isSigned), field.low, field.high);
        // The row without a member pointer is the object count, which travels apart from the
        // settings.
        if (field.field)
            settings.*field.field = value;
        else
            objectCount = value;
    }
}

void PopulationDialog::Populate()
{
    if (closed)
        return;
    PopulationSettings settings{};
    std::int32_t objectCount = 0;
    ReadSettings(settings, objectCount);

    std::vector<const QListWidgetItem *> selected;
    for (int row = 0; row < objectList->count(); ++row)
        if (objectList->item(row)->isSelected())
            selected.push_back(objectList->item(row));
    // Leaves before any progress call, so the bar is not started without the matching end below.
    if (selected.empty() || !host || !data)
        return;

    host->ResetProgress();
    host->SetProgressText(u"Populating...");
    std::vector<PaletteEntry> entries;
    try {
        // Reserving room for every selected item means the push_back calls below do not allocate,
        // so running out of memory shows up here, where the progress is closed again.
        entries.reserve(selected.size());
    } catch (const std::bad_alloc &) {
        host->ResetProgress();
        host->EndProgress();
        return;
    }
    // An item without an entry fills no slot.
    for (const QListWidgetItem *item : selected)
        if (const PaletteEntry *entry = EntryOf(item))
            entries.push_back(*entry);
    ApplyDefaultArea(moduleArea);
    // The entries go over as one contiguous array with its count, or as null and 0 when no item
    // carried an entry.
    if (extension)
        extension->PopulateArea(moduleArea, objectCount, static_cast<std::int32_t>(entries.size()),
                                entries.empty() ? nullptr : entries.data(), host, data, settings);
    host->ResetProgress();
    host->EndProgress();
}

// Does not call QDialog's own reject, which would only hide the window and leave the palette and
// the extension unattended.
void PopulationDialog::reject()
{
    // Escape, the close box and the system menu's Close: as Done.
    OnOwnEvent([this] { CloseDialog(true); });
}

void PopulationDialog::CloseFromHost()
{
    // A depth above 0 means the call came while one of the dialog's own handlers was running, for
    // instance from a host call made during Populate; the destruction then waits.
    CloseDialog(ownHandlerDepth > 0);
}

void PopulationDialog::CloseDialog(bool insideOwnHandler)
{
    if (closed)
        return;
    // Set before anything is handed back, so a second close arriving during the calls below
    // returns at once.
    closed = true;
    // The items point into the palette: empty the list before handing it back.
    objectList->clear();
    if (paletteFilled && data) {
        paletteFilled = false;
        data->ReleasePalette(&palette);
    }
    if (extension) {
        // Told while the pointer is still set, then cleared so that the destructor does not report
        // the same closing again.
        extension->PopulationDialogClosed(this);
        extension = nullptr;
    }
    // The depth is tested as well as the argument, so a caller passing false cannot destroy the
    // dialog under a running handler.
    DestroyPluginWindow(this, insideOwnHandler || ownHandlerDepth > 0);
}

} // namespace brennik
