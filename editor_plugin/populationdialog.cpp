#include "editor_plugin/populationdialog.h"

#include "editor_plugin/extension.h"
#include "editor_plugin/pluginwindows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <new>
#include <vector>

namespace brennik {

namespace {

// The last reported area, shared by every dialog of the library: a later
// dialog's Populate works on it, and so does the default area a run set.
SelectedArea moduleArea{0, 0, 0, 0};

enum class Kind { List, Edit, Check, DisabledCheck, Button, DefaultButton, Group, Static };

struct Control {
    int id;
    Kind kind;
    const char *text;
    int x, y, width, height;
    const char *name;
};

// The dialog's controls in template order, which is also the tab order;
// positions and sizes in dialog units.
constexpr Control kControls[] = {
    {1005, Kind::List, "", 7, 20, 170, 82, "objectList"},
    {1001, Kind::Edit, "", 101, 121, 34, 12, "objectCount"},
    {1020, Kind::Check, "Use Terrain Height", 36, 136, 73, 9, "useTerrainHeight"},
    {1012, Kind::Edit, "", 101, 147, 34, 12, "baseHeight"},
    {1002, Kind::Edit, "", 101, 169, 34, 12, "heightVarianceMin"},
    {1003, Kind::Edit, "", 139, 169, 34, 12, "heightVarianceMax"},
    {1021, Kind::Check, "Use Height Clamp", 39, 186, 70, 10, "useHeightClamp"},
    {1008, Kind::Edit, "", 101, 196, 34, 12, "heightClampMin"},
    {1019, Kind::Edit, "", 139, 196, 34, 12, "heightClampMax"},
    {1022, Kind::Check, "Use Slope Clamp", 42, 212, 67, 10, "useSlopeClamp"},
    {1023, Kind::Edit, "", 101, 223, 34, 12, "slopeClampMin"},
    {1024, Kind::Edit, "", 139, 223, 34, 12, "slopeClampMax"},
    {1009, Kind::Edit, "", 58, 254, 34, 12, "yawBase"},
    {1010, Kind::Edit, "", 95, 254, 34, 12, "yawMin"},
    {1011, Kind::Edit, "", 132, 254, 34, 12, "yawMax"},
    {1013, Kind::Edit, "", 58, 269, 34, 12, "pitchBase"},
    {1014, Kind::Edit, "", 95, 269, 34, 12, "pitchMin"},
    {1015, Kind::Edit, "", 132, 269, 34, 12, "pitchMax"},
    {1016, Kind::Edit, "", 58, 284, 34, 12, "rollBase"},
    {1017, Kind::Edit, "", 95, 284, 34, 12, "rollMin"},
    {1018, Kind::Edit, "", 132, 284, 34, 12, "rollMax"},
    {1006, Kind::Button, "Select Area", 7, 331, 50, 27, "selectArea"},
    {1004, Kind::Button, "Populate", 62, 331, 115, 27, "populate"},
    {1, Kind::DefaultButton, "Done", 68, 367, 50, 14, "done"},
    {-1, Kind::Static, "Object Count", 54, 123, 44, 8, nullptr},
    {-1, Kind::Group, "Placement Parameters", 7, 108, 170, 208, nullptr},
    {-1, Kind::Static, "Min", 113, 161, 12, 8, nullptr},
    {-1, Kind::Static, "Max", 149, 161, 14, 8, nullptr},
    {-1, Kind::Group, "Object Palette", 7, 7, 170, 100, nullptr},
    {1007, Kind::Static, "Area Selected: ( 0,0 to 0,0 )", 7, 318, 144, 8, "areaText"},
    {-1, Kind::Static, "Object Yaw", 16, 257, 38, 8, nullptr},
    {-1, Kind::Static, "Height Variance", 47, 172, 51, 8, nullptr},
    {-1, Kind::Static, "Absolute Object Height", 23, 150, 75, 8, nullptr},
    {-1, Kind::Static, "Object Pitch", 14, 271, 40, 8, nullptr},
    {-1, Kind::Static, "Object Roll", 18, 285, 36, 8, nullptr},
    {-1, Kind::Static, "Angle Variance", 107, 237, 48, 8, nullptr},
    {-1, Kind::Static, "Base Value", 57, 245, 36, 8, nullptr},
    {-1, Kind::Static, "Min", 104, 244, 12, 8, nullptr},
    {-1, Kind::Static, "Max", 144, 244, 14, 8, nullptr},
    {1025, Kind::DisabledCheck, "Align To Slope", 9, 299, 57, 10, "alignToSlope"},
};

const NumberField *FieldFor(int controlId, int &index)
{
    for (index = 0; index < kNumberFieldCount; ++index)
        if (kNumberFields[index].controlId == controlId)
            return &kNumberFields[index];
    return nullptr;
}

PaletteEntry *EntryOf(const QListWidgetItem *item)
{
    return reinterpret_cast<PaletteEntry *>(
        static_cast<quintptr>(item->data(Qt::UserRole).toULongLong()));
}

} // namespace

template <typename Handler> void PopulationDialog::OnOwnEvent(Handler handler)
{
    // Commands of the dialog's own controls run inside their event
    // handlers, where the dialog must not be destroyed at once.
    ++ownHandlerDepth;
    handler();
    --ownHandlerDepth;
}

PopulationDialog::PopulationDialog(QWidget *owner, PopulationExtension *openedBy)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                         | Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , extension(openedBy)
{
    static_assert(sizeof edits / sizeof edits[0] == 17);
    TrackWindow(this);
    setObjectName(QStringLiteral("ObjectPopulationDialog"));
    setWindowTitle(QStringLiteral("Object Population"));
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);

    auto *menuBar = new QMenuBar(this);
    QMenu *help = menuBar->addMenu(QStringLiteral("&Help"));
    QAction *usage = help->addAction(QStringLiteral("&Usage..."));
    usage->setObjectName(QStringLiteral("usage"));
    QAction *about = help->addAction(QStringLiteral("&About ..."));
    about->setObjectName(QStringLiteral("about"));
    connect(usage, &QAction::triggered, this, [this] {
        OnOwnEvent([this] { if (extension) extension->OpenUsageDialog(); });
    });
    connect(about, &QAction::triggered, this, [this] {
        OnOwnEvent([this] { if (extension) extension->OpenAboutDialog(); });
    });
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, DialogRect(dialogFont, 0, 0, 184, 0).width(), menuHeight);

    auto *client = new QWidget(this);
    const QRect clientRect = DialogRect(dialogFont, 0, 0, 184, 388);
    client->setGeometry(0, menuHeight, clientRect.width(), clientRect.height());
    setFixedSize(clientRect.width(), clientRect.height() + menuHeight);

    std::vector<QWidget *> frames;
    for (const Control &c : kControls) {
        QWidget *widget = nullptr;
        const QString text = QString::fromLatin1(c.text);
        switch (c.kind) {
        case Kind::List: {
            objectList = new QListWidget(client);
            objectList->setSelectionMode(QAbstractItemView::MultiSelection);
            objectList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            widget = objectList;
            break;
        }
        case Kind::Edit: {
            int index = 0;
            const NumberField *field = FieldFor(c.id, index);
            auto *edit = new QLineEdit(client);
            if (field && field->digitsOnly) {
                const QString pattern = field->low < 0 ? QStringLiteral("-?[0-9]*")
                                                       : QStringLiteral("[0-9]*");
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
            }
            edits[index] = edit;
            widget = edit;
            break;
        }
        case Kind::Check:
        case Kind::DisabledCheck: {
            auto *box = new QCheckBox(text, client);
            box->setLayoutDirection(Qt::RightToLeft); // text to the left of the box
            box->setEnabled(c.kind == Kind::Check);
            if (c.id == 1020)
                useTerrainHeight = box;
            else if (c.id == 1021)
                useHeightClamp = box;
            else if (c.id == 1022)
                useSlopeClamp = box;
            else
                alignToSlope = box;
            widget = box;
            break;
        }
        case Kind::Button:
        case Kind::DefaultButton: {
            auto *button = new QPushButton(text, client);
            button->setAutoDefault(false);
            button->setDefault(c.kind == Kind::DefaultButton);
            const int id = c.id;
            if (id == 1004)
                populateButton = button;
            connect(button, &QPushButton::clicked, this, [this, id] {
                OnOwnEvent([this, id] {
                    if (id == 1006)
                        SelectArea();
                    else if (id == 1004)
                        Populate();
                    else
                        CloseDialog(true);
                });
            });
            widget = button;
            break;
        }
        case Kind::Group:
            widget = new QGroupBox(text, client);
            frames.push_back(widget);
            break;
        case Kind::Static: {
            auto *label = new QLabel(text, client);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (c.id == 1007)
                areaText = label;
            widget = label;
            break;
        }
        }
        if (c.name)
            widget->setObjectName(QString::fromLatin1(c.name));
        widget->setGeometry(DialogRect(dialogFont, c.x, c.y, c.width, c.height));
    }
    // Frames stay behind the controls they surround.
    for (QWidget *frame : frames)
        frame->lower();

    if (owner)
        move(owner->mapToGlobal(QPoint(0, 0)));
    InitDialog();
}

PopulationDialog::~PopulationDialog()
{
    UntrackWindow(this);
    if (extension)
        extension->PopulationDialogClosed(this);
}

void PopulationDialog::InitDialog()
{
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
        QMetaObject::invokeMethod(this, [this] { FillPalette(); }, Qt::QueuedConnection);
    }
}

void PopulationDialog::FillPalette()
{
    if (closed || !data)
        return;
    data->GetPalette(&palette);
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
        while (row < objectList->count()
               && QString::compare(objectList->item(row)->text(), name, Qt::CaseInsensitive) <= 0)
            ++row;
        auto *item = new QListWidgetItem(name);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(
                                        reinterpret_cast<quintptr>(entry))));
        objectList->insertItem(row, item);
    }
}

void PopulationDialog::AreaReport(const SelectedArea *area)
{
    if (closed || !area)
        return;
    moduleArea = *area;
    populateButton->setEnabled(true);
    areaText->setText(QString::asprintf("Area Selected: ( %d,%d to %d,%d )", moduleArea.x0,
                                        moduleArea.y0, moduleArea.x1, moduleArea.y1));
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
        const std::int32_t value = LimitValue(
            ReadDialogInt(edits[i]->text().toStdString(), field.isSigned), field.low, field.high);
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
    if (selected.empty() || !host || !data)
        return;

    host->ResetProgress();
    host->SetProgressText(u"Populating...");
    std::vector<PaletteEntry> entries;
    try {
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
    if (extension)
        extension->PopulateArea(moduleArea, objectCount, static_cast<std::int32_t>(entries.size()),
                                entries.empty() ? nullptr : entries.data(), host, data, settings);
    host->ResetProgress();
    host->EndProgress();
}

void PopulationDialog::reject()
{
    // Escape, the close box and the system menu's Close: as Done.
    OnOwnEvent([this] { CloseDialog(true); });
}

void PopulationDialog::CloseFromHost()
{
    CloseDialog(ownHandlerDepth > 0);
}

void PopulationDialog::CloseDialog(bool insideOwnHandler)
{
    if (closed)
        return;
    closed = true;
    // The items point into the palette: empty the list before handing it back.
    objectList->clear();
    if (paletteFilled && data) {
        paletteFilled = false;
        data->ReleasePalette(&palette);
    }
    if (extension) {
        extension->PopulationDialogClosed(this);
        extension = nullptr;
    }
    DestroyPluginWindow(this, insideOwnHandler || ownHandlerDepth > 0);
}

} // namespace brennik
