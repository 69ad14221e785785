/*
 * Loads the built plug-in through the system's dynamic loader and plays the editor it talks to.
 * PluginLibrary looks up three entry points by name, and they may be used only between a
 * successful load() and unload(). The two fakes note what the plug-in asks of them in vectors and
 * counters, which a test reads afterwards. Reference counting and interface lookups on the fakes
 * fail the running test at once.
 */
#include "tests/editor_plugin/testhost.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <dlfcn.h>
#include <gtest/gtest.h>

QString PluginLibrary::path()
{
    return qEnvironmentVariable("BRASK_OUT_DIR") + QStringLiteral("/Brennik.vlk");
}

bool PluginLibrary::isResident()
{
    // RTLD_NOLOAD gives a handle only when the library is already in the process. That success
    // also takes a reference, which the dlclose below returns; otherwise the question itself would
    // keep the library resident.
    void *h = dlopen(path().toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

bool PluginLibrary::load()
{
    handle = dlopen(path().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return false;
    }
    getClasses = reinterpret_cast<QUENX_GetClassesFn>(dlsym(handle, "QUENX_GetClasses"));
    getVersion = reinterpret_cast<QUENX_GetVersionFn>(dlsym(handle, "QUENX_GetVersion"));
    queryInterface = reinterpret_cast<QUENX_QueryInterfaceFn>(dlsym(handle, "QUENX_QueryInterface"));
    // A missing entry point gives false without a recorded failure, so callers must check the
    // result. The handle stays open until unload() or the destructor.
    return getClasses && getVersion && queryInterface;
}

void PluginLibrary::unload()
{
    if (handle)
        dlclose(handle);
    handle = nullptr;
    getClasses = nullptr;
    getVersion = nullptr;
    queryInterface = nullptr;
}

std::string Utf8(const char16_t *text)
{
    return text ? QString::fromUtf16(text).toStdString() : std::string("(null)");
}

// The plug-in never calls the editor's lookup and reference operations.
std::uint32_t FakeHost::AddRef()
{
    ADD_FAILURE() << "host AddRef";
    return 0;
}
std::uint32_t FakeHost::Release()
{
    ADD_FAILURE() << "host Release";
    return 0;
}
std::uint32_t FakeHost::QueryInterface(const char16_t *, void **)
{
    ADD_FAILURE() << "host QueryInterface";
    return morl::E_NOINTERFACE;
}

std::int32_t FakeHost::RegisterCommand(MorlExtension *extension, const char *name, std::int32_t command)
{
    calls.push_back("RegisterCommand");
    registrations.push_back({extension, name ? name : "(null)", command});
    return registerResult;
}

void FakeHost::ResetProgress()
{
    calls.push_back("ResetProgress");
}
void FakeHost::SetProgressText(const char16_t *text)
{
    calls.push_back("SetProgressText " + Utf8(text));
}
void FakeHost::StepProgress(std::int32_t step)
{
    calls.push_back("StepProgress " + std::to_string(step));
}
void FakeHost::EndProgress()
{
    calls.push_back("EndProgress");
}

morl::WindowHandle FakeHost::GetParentWindow()
{
    calls.push_back("GetParentWindow");
    return reinterpret_cast<morl::WindowHandle>(window);
}

void FakeData::setPalette(const std::vector<std::string> &list)
{
    // This frees the strings the old entries point to, so a palette handed out earlier, or a name
    // recorded from it, must not be read afterwards.
    names.clear();
    entries.clear();
    // Three names get the key pairs 100/1100, 101/1101 and 102/1102, so swapped keys show up in
    // the recorded objects.
    std::uint32_t key = 100;
    for (const std::string &name : list) {
        // Each string has its own allocation, so its c_str() stays valid while the vector grows.
        names.push_back(std::make_unique<std::string>(name));
        entries.push_back({names.back()->c_str(), key, key + 1000});
        ++key;
    }
}

std::uint32_t FakeData::AddRef()
{
    ADD_FAILURE() << "data AddRef";
    return 0;
}
std::uint32_t FakeData::Release()
{
    ADD_FAILURE() << "data Release";
    return 0;
}
std::uint32_t FakeData::QueryInterface(const char16_t *, void **)
{
    ADD_FAILURE() << "data QueryInterface";
    return morl::E_NOINTERFACE;
}

void FakeData::BeginAreaSelection()
{
    calls.push_back("BeginAreaSelection");
    if (onBeginAreaSelection)
        onBeginAreaSelection();
}

float FakeData::GetTerrainSlope(float x, float y)
{
    ++slopeQueries;
    return slope(x, y);
}

float FakeData::GetTerrainHeight(float x, float y)
{
    ++heightQueries;
    return height(x, y);
}

void FakeData::GetPalette(PaletteList *palette)
{
    calls.push_back("GetPalette");
    palette->count = static_cast<std::int32_t>(entries.size());
    palette->entries = entries.empty() ? nullptr : entries.data();
    handedOut.push_back(palette);
}

void FakeData::ReleasePalette(PaletteList *palette)
{
    calls.push_back("ReleasePalette");
    // Only a palette that was handed out comes back, and only once.
    auto it = std::find(handedOut.begin(), handedOut.end(), palette);
    // The expectation only records the failure and carries on, so the check below is still needed:
    // erasing end() is undefined.
    EXPECT_NE(it, handedOut.end());
    if (it != handedOut.end())
        handedOut.erase(it);
}

void FakeData::CreateObject(std::uint32_t keyA, const char *name, std::uint32_t keyB, float x, float height, float y,
                            float yaw, float pitch, float roll)
{
    // The name is kept as the pointer passed in, and comparing two records compares those
    // addresses, not the texts.
    created.push_back({keyA, name, keyB, x, height, y, yaw, pitch, roll});
}

QList<QDialog *> VisibleDialogs(QWidget *editor, const char *objectName)
{
    QList<QDialog *> result;
    for (QDialog *dialog : editor->findChildren<QDialog *>(QString::fromLatin1(objectName)))
        if (dialog->isVisible())
            result.append(dialog);
    return result;
}

void RunEventLoopOnce()
{
    QCoreApplication::processEvents();
    // processEvents leaves deferred deletions pending when called outside a running loop, so they
    // are sent explicitly; nullptr means for every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
