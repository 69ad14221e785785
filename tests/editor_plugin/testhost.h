#pragma once
// A level editor in miniature: loads Brennik.vlk with dlopen and answers the
// plug-in through recording fakes of the host and data interfaces.

#include "editor_plugin/morlextension.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The library, loaded for the lifetime of this object.
class PluginLibrary {
public:
    static QString path();
    // True while the loader still holds the library in the process.
    static bool isResident();

    bool load();
    void unload();
    ~PluginLibrary() { unload(); }

    QUENX_GetClassesFn getClasses = nullptr;
    QUENX_GetVersionFn getVersion = nullptr;
    QUENX_QueryInterfaceFn queryInterface = nullptr;

private:
    void *handle = nullptr;
};

class FakeHost : public MorlExtensionHost {
public:
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t QueryInterface(const char16_t *id, void **place) override;
    std::int32_t RegisterCommand(MorlExtension *extension, const char *name, std::int32_t command) override;
    void ResetProgress() override;
    void SetProgressText(const char16_t *text) override;
    void StepProgress(std::int32_t step) override;
    void EndProgress() override;
    morl::WindowHandle GetParentWindow() override;

    struct Registration {
        MorlExtension *extension;
        std::string name;
        std::int32_t command;
    };
    QWidget *window = nullptr;
    std::int32_t registerResult = 7;
    std::vector<std::string> calls;
    std::vector<Registration> registrations;
};

struct CreatedObject {
    std::uint32_t keyA;
    const char *name;
    std::uint32_t keyB;
    float x, height, y, yaw, pitch, roll;
    bool operator==(const CreatedObject &) const = default;
};

class FakeData : public MorlExtensionData {
public:
    // The palette handed out: names are kept here, entries point into them.
    void setPalette(const std::vector<std::string> &names);

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    std::uint32_t QueryInterface(const char16_t *id, void **place) override;
    void BeginAreaSelection() override;
    float GetTerrainSlope(float x, float y) override;
    float GetTerrainHeight(float x, float y) override;
    void GetPalette(PaletteList *palette) override;
    void ReleasePalette(PaletteList *palette) override;
    void CreateObject(std::uint32_t keyA, const char *name, std::uint32_t keyB, float x, float height, float y,
                      float yaw, float pitch, float roll) override;

    std::vector<std::unique_ptr<std::string>> names;
    std::vector<PaletteEntry> entries;
    std::function<float(float, float)> height = [](float, float) { return 0.0f; };
    std::function<float(float, float)> slope = [](float, float) { return 0.0f; };
    std::function<void()> onBeginAreaSelection;
    std::vector<std::string> calls; // every call but CreateObject and the terrain queries
    int heightQueries = 0;
    int slopeQueries = 0;
    std::vector<CreatedObject> created;
    std::vector<PaletteList *> handedOut;
};

// Visible plug-in windows of that object name among the editor window's children.
QList<QDialog *> VisibleDialogs(QWidget *editor, const char *objectName);
// Runs posted events, deferred deletions included.
void RunEventLoopOnce();
std::string Utf8(const char16_t *text);
