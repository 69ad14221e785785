#pragma once
// The level editor's plug-in interfaces, shared by Brennik and any host that
// loads it. Both sides call these classes' virtual operations by their place
// in the table, so the order of declaration is the contract: never reorder,
// insert or remove an operation. The classes carry no data and no virtual
// destructor; an object's lifetime goes by AddRef/Release.
//
// Texts: interface ids and progress texts are NUL-terminated 16-bit texts
// (char16_t, UTF-16); palette names and command names are single-byte texts
// (Windows-1252). Window handles are pointer-sized: a host hands out the
// address of its QWidget.

#include <cstdint>

namespace morl {

// Status values of the interface lookups.
constexpr std::uint32_t S_OK = 0;
constexpr std::uint32_t E_NOINTERFACE = 0x80004002u;
constexpr std::uint32_t E_OUTOFMEMORY = 0x8007000Eu;

// Pointer-sized window handle: the host's QWidget*, or 0 for none.
using WindowHandle = std::uintptr_t;

} // namespace morl

// The ids the extension answers to.
inline constexpr char16_t MORL_UNKNOWN_ID[] = u"UNKNOWN";
inline constexpr char16_t MORL_EXTENSION_INTF[] = u"MORL_EXTENSION_INTF";
inline constexpr char16_t MORL_EXTENSION_DDX_INTF[] = u"MORL_EXTENSION_DDX_INTF";

// Two corners of an area in the editor's horizontal coordinates.
struct SelectedArea {
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t x1;
    std::int32_t y1;
};

// One object kind of the editor's palette. keyA and keyB are the editor's
// own values; the plug-in hands them back unchanged to CreateObject.
struct PaletteEntry {
    const char *name;
    std::uint32_t keyA;
    std::uint32_t keyB;
};

// Filled by the editor's GetPalette, handed back with ReleasePalette.
struct PaletteList {
    std::int32_t count;
    PaletteEntry *entries;
};

class MorlExtension;

// The editor's host interface, handed to the plug-in with AttachHost.
class MorlExtensionHost {
public:
    virtual std::uint32_t AddRef() = 0;                                         // 1
    virtual std::uint32_t Release() = 0;                                        // 2
    virtual std::uint32_t QueryInterface(const char16_t *id, void **place) = 0; // 3
    // Offers the command under that name; choosing it calls ExecuteCommand
    // with the number.
    virtual std::int32_t RegisterCommand(MorlExtension *extension, const char *name,
                                         std::int32_t command) = 0; // 4
    virtual std::int32_t HostReserved5() { return 0; }              // 5
    virtual std::int32_t HostReserved6() { return 0; }              // 6
    virtual void ResetProgress() = 0;                               // 7
    virtual void SetProgressText(const char16_t *text) = 0;         // 8
    virtual void StepProgress(std::int32_t step) = 0;               // 9
    virtual void EndProgress() = 0;                                 // 10
    // The parent (owner) of every plug-in window.
    virtual morl::WindowHandle GetParentWindow() = 0; // 11

protected:
    ~MorlExtensionHost() = default;
};

// The editor's data interface, handed to the plug-in with SetDataInterface.
class MorlExtensionData {
public:
    virtual std::uint32_t AddRef() = 0;                                         // 1
    virtual std::uint32_t Release() = 0;                                        // 2
    virtual std::uint32_t QueryInterface(const char16_t *id, void **place) = 0; // 3
    // Lets the user select an area; the editor reports it through
    // NotifyAreaSelected.
    virtual void BeginAreaSelection() = 0;                // 4
    virtual float GetTerrainSlope(float x, float y) = 0;  // 5 degrees
    virtual float GetTerrainHeight(float x, float y) = 0; // 6
    virtual std::int32_t DataReserved7() { return 0; }    // 7
    virtual std::int32_t DataReserved8() { return 0; }    // 8
    virtual std::int32_t DataReserved9() { return 0; }    // 9
    virtual std::int32_t DataReserved10() { return 0; }   // 10
    virtual std::int32_t DataReserved11() { return 0; }   // 11
    // Fills count and entries; both stay valid until ReleasePalette.
    virtual void GetPalette(PaletteList *palette) = 0;     // 12
    virtual void ReleasePalette(PaletteList *palette) = 0; // 13
    // Places one object of that kind; angles in degrees.
    virtual void CreateObject(std::uint32_t keyA, const char *name, std::uint32_t keyB, float x, float height, float y,
                              float yaw, float pitch, float roll) = 0; // 14

protected:
    ~MorlExtensionData() = default;
};

// The plug-in's first interface, as the editor calls it.
class MorlExtension {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual std::uint32_t QueryInterface(const char16_t *id, void **place) = 0;
    virtual std::int32_t Reserved() = 0;
    virtual std::intptr_t NotifyAreaSelected(const SelectedArea *area) = 0;
    virtual std::int32_t AttachHost(MorlExtensionHost *host) = 0;
    virtual std::int32_t ExecuteCommand(std::int32_t command) = 0;

protected:
    ~MorlExtension() = default;
};

// The plug-in's second interface.
class MorlExtensionDdx {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual std::uint32_t QueryInterface(const char16_t *id, void **place) = 0;
    virtual std::intptr_t NotifyAreaSelected(const SelectedArea *area) = 0;
    // Returns the very pointer it was given.
    virtual std::intptr_t SetDataInterface(MorlExtensionData *data) = 0;

protected:
    ~MorlExtensionDdx() = default;
};

// The library's three exports, as a host looks them up with dlsym.
extern "C" {
// Hands out a new list of NUL-terminated class names closed by an empty
// name, allocated with calloc (the caller frees it with free), and its length
// in characters without the closing NUL. Returns that length, or 0.
using QUENX_GetClassesFn = std::int32_t (*)(char16_t **classes, std::int32_t *length);
using QUENX_GetVersionFn = std::uint32_t (*)();
// Makes a new extension for MORL_EXTENSION_INTF and stores its MorlExtension
// interface, carrying one reference, in place.
using QUENX_QueryInterfaceFn = std::uint32_t (*)(const char16_t *id, void **place);
}
