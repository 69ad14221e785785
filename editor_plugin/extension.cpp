/*
 * Implements the object that the level editor holds: it counts references, hands out two
 * interfaces and passes the editor's calls on to the plug-in's windows. The editor supplies its
 * own interfaces through AttachHost and SetDataInterface, and command 1 opens the population
 * dialog only once both are present. Area reports go to that dialog while it exists.
 */
#include "editor_plugin/extension.h"

#include "editor_plugin/aboutdialog.h"
#include "editor_plugin/pluginwindows.h"
#include "editor_plugin/populationdialog.h"
#include "editor_plugin/usagedialog.h"

#include <string_view>

namespace brennik {

namespace {

bool SameId(const char16_t *id, const char16_t *served)
{
    return id && std::u16string_view(id) == std::u16string_view(served);
}

} // namespace

std::uint32_t PopulationExtension::AddRef()
{
    // Unsigned arithmetic: the count has no limit and must not overflow.
    refCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(refCount) + 1u);
    return static_cast<std::uint32_t>(refCount);
}

std::uint32_t PopulationExtension::Release()
{
    // The dialog is closed on every call, not only on the last one.
    if (mainDialog)
        mainDialog->CloseFromHost();
    refCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(refCount) - 1u);
    // The count starts at 0, so one successful QueryInterface makes it 1 and the matching Release
    // deletes the object. The test is signed: a count of -1 deletes too.
    if (refCount > 0)
        return static_cast<std::uint32_t>(refCount);
    delete this;
    return 0;
}

std::uint32_t PopulationExtension::QueryInterface(const char16_t *id, void **place)
{
    void *answer = nullptr;
    // The casts matter: each base has its own function table and address, and void* keeps no type
    // to correct a wrong one.
    if (SameId(id, MORL_UNKNOWN_ID) || SameId(id, MORL_EXTENSION_INTF))
        answer = static_cast<MorlExtension *>(this);
    else if (SameId(id, MORL_EXTENSION_DDX_INTF))
        answer = static_cast<MorlExtensionDdx *>(this);
    // With a null place this only tests for support, and no reference is taken.
    if (place) {
        *place = answer;
        if (answer)
            AddRef();
    }
    return answer ? morl::S_OK : morl::E_NOINTERFACE;
}

std::int32_t PopulationExtension::Reserved()
{
    return 0;
}

std::intptr_t PopulationExtension::NotifyAreaSelected(const SelectedArea *area)
{
    if (mainDialog)
        mainDialog->AreaReport(area);
    return 0;
}

std::int32_t PopulationExtension::AttachHost(MorlExtensionHost *host)
{
    // No reference is taken, so the host must outlive its attachment. Null detaches it.
    hostInterface = host;
    if (!host)
        return 0;
    return host->RegisterCommand(static_cast<MorlExtension *>(this), "Object Population", 1);
}

std::int32_t PopulationExtension::ExecuteCommand(std::int32_t command)
{
    if (command == 1)
        return OpenPopulationDialog();
    // Other commands return their number less one, so 3 gives 2; unsigned arithmetic lets the
    // lowest value wrap.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(command) - 1u);
}

std::intptr_t PopulationExtension::SetDataInterface(MorlExtensionData *data)
{
    dataInterface = data;
    return reinterpret_cast<std::intptr_t>(data);
}

std::int32_t PopulationExtension::OpenPopulationDialog()
{
    // The dialog needs both of the editor's interfaces.
    if (!hostInterface || !dataInterface)
        return 0;
    if (mainDialog) {
        mainDialog->show();
        mainDialog->raise();
        mainDialog->activateWindow();
        return 0;
    }
    QWidget *owner = OwnerWidget(hostInterface->GetParentWindow());
    auto *dialog = new PopulationDialog(owner, this);
    mainDialog = dialog;
    dialog->show();
    dialog->SetInterface(0, reinterpret_cast<std::uintptr_t>(hostInterface));
    dialog->SetInterface(1, reinterpret_cast<std::uintptr_t>(dataInterface));
    return 0;
}

void PopulationExtension::OpenAboutDialog()
{
    if (!hostInterface)
        return;
    // Each call opens another window; aboutDialog follows only the newest.
    auto *dialog = new AboutDialog(OwnerWidget(hostInterface->GetParentWindow()));
    aboutDialog = dialog;
    dialog->show();
}

void PopulationExtension::OpenUsageDialog()
{
    if (!hostInterface)
        return;
    auto *dialog = new UsageDialog(OwnerWidget(hostInterface->GetParentWindow()));
    usageDialog = dialog;
    dialog->show();
}

void PopulationExtension::PopulateArea(const SelectedArea &area, std::int32_t objectCount, std::int32_t n,
                                       const PaletteEntry *entries, MorlExtensionHost *host, MorlExtensionData *data,
                                       const PopulationSettings &settings)
{
    // The qualified name selects the namespace's function; its extra argument is this object's own
    // dataInterface.
    brennik::PopulateArea(area, objectCount, n, entries, host, data, dataInterface, settings);
}

void PopulationExtension::PopulationDialogClosed(PopulationDialog *dialog)
{
    // A late notice from an older dialog must not clear a newer one.
    if (mainDialog == dialog)
        mainDialog = nullptr;
}

} // namespace brennik
