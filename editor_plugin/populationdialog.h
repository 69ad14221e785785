#pragma once
// The Object Population dialog: the object list filled from the editor's
// palette, the placement settings, Select Area, Populate and the Help menu.
// Each dialog keeps its own extension, interfaces and palette; only the last
// reported area is shared by the whole library.

#include "editor_plugin/morlextension.h"
#include "editor_plugin/population.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Ui {
class BrennikPopulation;
}

namespace brennik {

class PopulationExtension;

class PopulationDialog : public QDialog {
public:
    PopulationDialog(QWidget *owner, PopulationExtension *extension);
    ~PopulationDialog() override;

    // Hands over one of the editor's interfaces: 0 the host, 1 the data
    // interface, which also fetches the palette once the event loop runs.
    void SetInterface(int which, std::uintptr_t pointer);
    // The editor reports the area the user selected (null is ignored).
    void AreaReport(const SelectedArea *area);
    // The extension's Release closes the dialog as Done does.
    void CloseFromHost();

protected:
    void reject() override;

private:
    void InitDialog();
    void FillPalette();
    void SelectArea();
    void Populate();
    void CloseDialog(bool insideOwnHandler);
    void ReadSettings(PopulationSettings &settings, std::int32_t &objectCount) const;
    template <typename Handler> void OnOwnEvent(Handler handler);

    PopulationExtension *extension;
    MorlExtensionHost *host = nullptr;
    MorlExtensionData *data = nullptr;
    PaletteList palette{0, nullptr};
    bool paletteFilled = false;
    bool closed = false;
    int ownHandlerDepth = 0;

    QListWidget *objectList = nullptr;
    QLineEdit *edits[17] = {};
    QCheckBox *useTerrainHeight = nullptr;
    QCheckBox *useHeightClamp = nullptr;
    QCheckBox *useSlopeClamp = nullptr;
    QCheckBox *alignToSlope = nullptr;
    QPushButton *populateButton = nullptr;
    QLabel *areaText = nullptr;
    std::unique_ptr<Ui::BrennikPopulation> ui;
};

} // namespace brennik
