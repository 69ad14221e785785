#pragma once
// The one object through which the level editor works with the plug-in.

#include "editor_plugin/morlextension.h"
#include "editor_plugin/population.h"

#include <QPointer>
#include <cstdint>

class QDialog;

namespace brennik {

class PopulationDialog;

class PopulationExtension final : public MorlExtension, public MorlExtensionDdx {
public:
    PopulationExtension() = default;

    // Both interfaces share these: one count, the same answers.
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t QueryInterface(const char16_t *id, void **place) override;
    std::intptr_t NotifyAreaSelected(const SelectedArea *area) override;

    // MorlExtension
    std::int32_t Reserved() override;
    std::int32_t AttachHost(MorlExtensionHost *host) override;
    std::int32_t ExecuteCommand(std::int32_t command) override;

    // MorlExtensionDdx
    std::intptr_t SetDataInterface(MorlExtensionData *data) override;

    std::int32_t OpenPopulationDialog();
    void OpenAboutDialog();
    void OpenUsageDialog();
    void PopulateArea(const SelectedArea &area, std::int32_t objectCount, std::int32_t n, const PaletteEntry *entries,
                      MorlExtensionHost *host, MorlExtensionData *data, const PopulationSettings &settings);

    // The dialog tells its extension when it goes, so mainDialog never
    // names a closed window.
    void PopulationDialogClosed(PopulationDialog *dialog);

private:
    ~PopulationExtension() = default; // only the last Release frees it

    std::int32_t refCount = 0;
    QPointer<PopulationDialog> mainDialog;
    QPointer<QDialog> aboutDialog;
    QPointer<QDialog> usageDialog;
    MorlExtensionHost *hostInterface = nullptr;
    MorlExtensionData *dataInterface = nullptr;
};

} // namespace brennik
