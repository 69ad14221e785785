// Drives the built Brennik.vlk through its exports as the level editor does.
// Every test loads the library afresh and checks that it unloads at the end.

#include "editor_plugin/population.h"
#include "tests/editor_plugin/testhost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <gtest/gtest.h>

using brennik::PopulationSettings;

namespace {

// The population as the level editor should see it, written out step by step
// with a generator of its own; the area is taken from its smaller corner.
std::vector<CreatedObject> ExpectedObjects(std::uint32_t &state, SelectedArea area, int count,
                                           const std::vector<PaletteEntry> &entries, const PopulationSettings &s,
                                           const std::function<float(float, float)> &height,
                                           const std::function<float(float, float)> &slope)
{
    // One step of a linear congruential generator, wrapping at 32 bits. The result is bits 16 to
    // 30, so 0 to 32767. From state 1 the new state is 2745024, and shifted right by 16 that gives
    // 41. The state is captured by reference, so the series carries on after the function returns.
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<std::int64_t>((state >> 16) & 0x7FFF);
    };
    // The factor is divided as a float and only then widened. A division in double would give a
    // slightly different value, and the tests compare the positions exactly.
    const double k = static_cast<double>(1.0f / 32767.0f);
    // Corners are widened to 64 bits before subtracting. For the widest area the span is
    // 4294967295, which a 32-bit int cannot hold.
    const std::int64_t lowX = std::min(area.x0, area.x1), lowY = std::min(area.y0, area.y1);
    const std::int64_t spanX = std::llabs(std::int64_t(area.x1) - area.x0);
    const std::int64_t spanY = std::llabs(std::int64_t(area.y1) - area.y0);
    // The angle starts at base + min and grows by a draw modulo the distance between min and max.
    // With min 90 and max 45 it runs from 90 to 134, not downwards. Equal limits use no draw at
    // all, which matters because a spare draw would shift all later objects.
    auto angle = [&](std::int64_t base, std::int64_t min, std::int64_t max) {
        std::int64_t value = base + min;
        if (max != min)
            value += draw() % std::llabs(max - min);
        return static_cast<float>(value);
    };
    std::vector<CreatedObject> result;
    for (int i = 0; i < count; ++i) {
        const PaletteEntry &entry = entries[draw() % std::int64_t(entries.size())];
        // The order of draws is part of the expectation: entry, whole x, fraction of x, whole y,
        // fraction of y, then variance and angles. Both spans must be nonzero because they are
        // divisors here.
        float x = float(lowX + draw() % spanX);
        // The sum is made in double and rounded back to float, as exact comparison needs. With the
        // draws 18467 and 6334 and a span of 1024 this is 35 + 6334/32767, about 35.1933.
        x = float(double(x) + double(draw() % 32767) * k);
        float y = float(lowY + draw() % spanY);
        y = float(double(y) + double(draw() % 32767) * k);
        const double base = s.useTerrainHeight ? double(height(x, y)) : double(s.baseHeight);
        float h = float(base + s.heightVarianceMin);
        // The difference may be negative, and its absolute value sets the range. Min 50 and max 10
        // give an offset from 50 up to just under 90, since whole part and fraction are both added
        // to the minimum. Equal limits use no draws.
        const std::int64_t d = std::int64_t(s.heightVarianceMax) - s.heightVarianceMin;
        if (d != 0) {
            const float w = float(draw() % std::llabs(d));
            const double f = double(draw() % 32767) * k;
            h = float((f + w) + h);
        }
        // A rejected object is dropped, not tried again, so the result can be shorter than count.
        // It also leaves before the angle draws, so the next object starts earlier in the series.
        // Values equal to a limit are kept.
        if (s.useHeightClamp && (h > s.heightClampMax || h < s.heightClampMin))
            continue;
        if (s.useSlopeClamp) {
            const float sl = slope(x, y);
            if (sl > s.slopeClampMax || sl < s.slopeClampMin)
                continue;
        }
        // Three separate statements fix the order of the draws as yaw, pitch, roll. Inside one
        // argument list of a function call the order would be unspecified.
        const float yaw = angle(s.yawBase, s.yawMin, s.yawMax);
        const float pitch = angle(s.pitchBase, s.pitchMin, s.pitchMax);
        const float roll = angle(s.rollBase, s.rollMin, s.rollMax);
        // The height goes between x and y, in the member order of CreatedObject.
        result.push_back({entry.keyA, entry.name, entry.keyB, x, h, y, yaw, pitch, roll});
    }
    return result;
}

PopulationSettings DefaultSettings()
{
    // The empty braces set all members to zero. Only the two settings that start nonzero in the
    // dialog are then changed, so the tests name just what differs from the defaults.
    PopulationSettings s{};
    s.useTerrainHeight = 1;
    s.yawMax = 360;
    return s;
}

// Loads the library for each test and supplies the editor's side: a parent window, a fake host and
// fake data that record the calls made to them. A typical test takes a bound extension, opens its
// dialog, works the controls by object name and compares the recorded calls and created objects.
// The extension has to be released by the test itself before TearDown unloads the library.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The generator and the last area live in the library. A copy left loaded by an earlier
        // test would bring its state along and spoil the expected series.
        ASSERT_FALSE(PluginLibrary::isResident());
        ASSERT_TRUE(library.load());
        editor = std::make_unique<QWidget>();
        editor->setGeometry(120, 90, 900, 700);
        editor->show();
        host.window = editor.get();
        data.setPalette({"Pine", "birch", "Oak"});
    }

    void TearDown() override
    {
        // Destroying the editor window also destroys the dialogs parented to it, while the library
        // is still loaded. One turn of the event loop then lets pending work finish before the
        // unload.
        editor.reset();
        RunEventLoopOnce();
        library.unload();
        EXPECT_FALSE(PluginLibrary::isResident()) << "the library stayed loaded";
    }

    // Hands out an extension that carries one reference, which the caller must give back with
    // Release.
    MorlExtension *newExtension()
    {
        void *place = nullptr;
        EXPECT_EQ(library.queryInterface(MORL_EXTENSION_INTF, &place), morl::S_OK);
        return static_cast<MorlExtension *>(place);
    }

    // The returned interface adds a reference to the count it shares with the extension, so the
    // caller has to release it too.
    static MorlExtensionDdx *ddxOf(MorlExtension *extension)
    {
        void *place = nullptr;
        EXPECT_EQ(extension->QueryInterface(MORL_EXTENSION_DDX_INTF, &place), morl::S_OK);
        return static_cast<MorlExtensionDdx *>(place);
    }

    // An extension as the editor sets it up: host attached, data interface given.
    MorlExtension *boundExtension(FakeHost &h, FakeData &d)
    {
        MorlExtension *extension = newExtension();
        extension->AttachHost(&h);
        MorlExtensionDdx *ddx = ddxOf(extension);
        // SetDataInterface answers with the given pointer as an integer, and with 0 for null.
        EXPECT_EQ(ddx->SetDataInterface(&d), reinterpret_cast<std::intptr_t>(&d));
        // Gives back only the reference from ddxOf. The extension keeps the data interface and is
        // left with the one reference that the caller owns.
        ddx->Release();
        // Attaching records a RegisterCommand call. Clearing it lets tests compare the host's
        // calls from this point on.
        h.calls.clear();
        return extension;
    }
    MorlExtension *boundExtension() { return boundExtension(host, data); }

    // Command 1, then one turn of the editor's message loop.
    QDialog *openDialog(MorlExtension *extension)
    {
        EXPECT_EQ(extension->ExecuteCommand(1), 0);
        RunEventLoopOnce();
        // Exactly one visible population dialog is expected under the editor window, so a test
        // with two extensions has to open its second dialog without this helper.
        const QList<QDialog *> open = VisibleDialogs(editor.get(), "ObjectPopulationDialog");
        EXPECT_EQ(open.size(), 1);
        // Only the host's record is cleared. GetPalette stays in the data's record, which later
        // checks count on.
        host.calls.clear();
        return open.size() == 1 ? open.first() : nullptr;
    }

    // Searches all levels of child objects by name. A missing control records a failure and
    // returns null, because the ASSERT macros cannot be used in a function that returns a value.
    template <typename T> static T *control(QWidget *dialog, const char *name)
    {
        T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QStringList listTexts(QDialog *dialog)
    {
        QStringList texts;
        auto *list = control<QListWidget>(dialog, "objectList");
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Sets or clears each row, so an earlier selection does not survive. The comparison is exact,
    // including letter case.
    static void select(QDialog *dialog, const QStringList &names)
    {
        auto *list = control<QListWidget>(dialog, "objectList");
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setSelected(names.contains(list->item(row)->text()));
    }

    // Setting the text in code bypasses the filtering of typed keys, so tests can enter texts such
    // as "abc" that a user could not type into some fields.
    static void setText(QDialog *dialog, const char *name, const QString &text)
    {
        control<QLineEdit>(dialog, name)->setText(text);
    }

    // The click is handled before this returns, so the created objects and progress calls can be
    // checked without a turn of the event loop.
    static void populate(QDialog *dialog) { control<QPushButton>(dialog, "populate")->click(); }

    static QAction *helpAction(QDialog *dialog, const char *name) { return control<QAction>(dialog, name); }

    // The result follows the order of the given names, not of the palette. Callers pass them in
    // list order, because the generator's draw is an index into the selected rows.
    std::vector<PaletteEntry> entriesNamed(const std::vector<std::string> &names)
    {
        std::vector<PaletteEntry> result;
        for (const std::string &name : names)
            for (const PaletteEntry &entry : data.entries)
                if (name == entry.name)
                    result.push_back(entry);
        return result;
    }

    // Members are destroyed in reverse order, so the library object outlives the window, the data
    // and the host.
    PluginLibrary library;
    FakeHost host;
    FakeData data;
    std::unique_ptr<QWidget> editor;
};

TEST_F(PluginTest, ExportsVersionAndClassList)
{
    EXPECT_EQ(library.getVersion(), 0x01000000u);

    char16_t *classes = nullptr;
    std::int32_t length = -1;
    // The name has 20 characters, and with its terminator the length is 21. The second terminator,
    // which ends the list, is not counted, so the buffer holds 22 units.
    ASSERT_EQ(library.getClasses(&classes, &length), 21);
    EXPECT_EQ(length, 21);
    ASSERT_NE(classes, nullptr);
    // Both strings are built with an explicit length because a null inside would otherwise end
    // them early and hide a missing list terminator.
    EXPECT_EQ(std::u16string(classes, 22), std::u16string(u"MORL_EXTENSION_CLASS\0\0", 22));
    // Walking the list name by name: one name, then the empty name.
    const char16_t *name = classes;
    EXPECT_EQ(Utf8(name), "MORL_EXTENSION_CLASS");
    name += std::char_traits<char16_t>::length(name) + 1;
    EXPECT_EQ(*name, u'\0');

    char16_t *second = nullptr;
    EXPECT_EQ(library.getClasses(&second, &length), 21);
    // The second call returns a buffer of its own while the first is still held. The caller owns
    // both and returns them with free.
    EXPECT_NE(second, classes);
    std::free(classes);
    std::free(second);

    // Null places: nothing is written, nothing handed out.
    length = 5;
    EXPECT_EQ(library.getClasses(nullptr, &length), 0);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(library.getClasses(&classes, nullptr), 0);
    EXPECT_EQ(library.getVersion(), 0x01000000u);
}

TEST_F(PluginTest, QueryInterfaceServesOnlyTheExtensionId)
{
    MorlExtension *first = newExtension();
    MorlExtension *second = newExtension();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);

    // The data interface is refused here although the extension serves it, so it can be reached
    // only through an extension. The other ids differ in case, in length, or are empty or null,
    // which shows that the whole id has to match.
    const char16_t *refused[] = {u"MORL_EXTENSION_DDX_INTF", u"UNKNOWN", u"morl_extension_intf",
                                 u"MORL_EXTENSION_INTFX",    u"",        nullptr};
    for (const char16_t *id : refused) {
        // Starting from a non-null pointer shows that a refusal writes null and does not just
        // leave the place alone.
        void *place = &host;
        EXPECT_EQ(library.queryInterface(id, &place), morl::E_NOINTERFACE) << Utf8(id);
        EXPECT_EQ(place, nullptr) << Utf8(id);
        EXPECT_EQ(library.queryInterface(id, nullptr), morl::E_NOINTERFACE) << Utf8(id);
    }
    EXPECT_EQ(library.queryInterface(MORL_EXTENSION_INTF, nullptr), morl::E_NOINTERFACE);

    // Each leaves with one reference.
    EXPECT_EQ(first->Release(), 0u);
    // The second extension still counts from one after the first was released to zero, so the two
    // objects do not share a count.
    EXPECT_EQ(second->AddRef(), 2u);
    EXPECT_EQ(second->Release(), 1u);
    EXPECT_EQ(second->Release(), 0u);
}

TEST_F(PluginTest, ReferenceCountsAndLookupsThroughBothInterfaces)
{
    MorlExtension *extension = newExtension();
    void *place = nullptr;

    ASSERT_EQ(extension->QueryInterface(MORL_EXTENSION_DDX_INTF, &place), morl::S_OK);
    auto *ddx = static_cast<MorlExtensionDdx *>(place);
    // The two interfaces have different addresses within one object. The checks below show that
    // either of them leads back to the same pair.
    EXPECT_NE(static_cast<void *>(ddx), static_cast<void *>(extension));

    // "UNKNOWN" through either interface is the object's own address.
    ASSERT_EQ(ddx->QueryInterface(MORL_UNKNOWN_ID, &place), morl::S_OK);
    EXPECT_EQ(place, static_cast<void *>(extension));
    ASSERT_EQ(ddx->QueryInterface(MORL_EXTENSION_INTF, &place), morl::S_OK);
    EXPECT_EQ(place, static_cast<void *>(extension));
    ASSERT_EQ(extension->QueryInterface(MORL_UNKNOWN_ID, &place), morl::S_OK);
    EXPECT_EQ(place, static_cast<void *>(extension));
    ASSERT_EQ(ddx->QueryInterface(MORL_EXTENSION_DDX_INTF, &place), morl::S_OK);
    EXPECT_EQ(place, static_cast<void *>(ddx));
    // Six references now, one count for both interfaces.
    EXPECT_EQ(ddx->AddRef(), 7u);
    EXPECT_EQ(extension->Release(), 6u);

    // Null places answer whether the id is served and add nothing.
    EXPECT_EQ(extension->QueryInterface(MORL_EXTENSION_DDX_INTF, nullptr), morl::S_OK);
    EXPECT_EQ(ddx->QueryInterface(u"NOPE", nullptr), morl::E_NOINTERFACE);
    for (const char16_t *id : {u"unknown", u"MORL_EXTENSION_INTF ", u"", static_cast<const char16_t *>(nullptr)}) {
        place = &host;
        EXPECT_EQ(ddx->QueryInterface(id, &place), morl::E_NOINTERFACE) << Utf8(id);
        EXPECT_EQ(place, nullptr);
        place = &host;
        EXPECT_EQ(extension->QueryInterface(id, &place), morl::E_NOINTERFACE) << Utf8(id);
        EXPECT_EQ(place, nullptr);
    }

    // The count continues from six, which proves that neither the lookups with a null place nor
    // the refused ids added a reference. Releasing in turns through both interfaces then takes one
    // shared count to zero.
    EXPECT_EQ(ddx->Release(), 5u);
    EXPECT_EQ(extension->Release(), 4u);
    EXPECT_EQ(ddx->Release(), 3u);
    EXPECT_EQ(extension->Release(), 2u);
    EXPECT_EQ(ddx->Release(), 1u);
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, HostBindingAndCommands)
{
    MorlExtension *extension = newExtension();
    MorlExtensionDdx *ddx = ddxOf(extension);

    EXPECT_EQ(extension->Reserved(), 0);
    EXPECT_EQ(extension->AttachHost(&host), 7);
    host.registerResult = 9;
    // AttachHost passes on what the host's registration returned, here 9 after the change.
    // Attaching the same host again registers the command again.
    EXPECT_EQ(extension->AttachHost(&host), 9);
    ASSERT_EQ(host.registrations.size(), 2u);
    for (const FakeHost::Registration &r : host.registrations) {
        EXPECT_EQ(r.extension, extension);
        EXPECT_EQ(r.name, "Object Population");
        EXPECT_EQ(r.command, 1);
    }
    EXPECT_EQ(host.calls, (std::vector<std::string>{"RegisterCommand", "RegisterCommand"}));

    // Without a host nothing is registered; without interfaces command 1 opens nothing.
    host.calls.clear();
    EXPECT_EQ(extension->AttachHost(nullptr), 0);
    // Command 1 is tried in each incomplete state: with neither interface, with data only, and
    // further down with a host only. Each gives 0 and opens nothing.
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    EXPECT_EQ(ddx->SetDataInterface(&data), reinterpret_cast<std::intptr_t>(&data));
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    EXPECT_EQ(ddx->SetDataInterface(nullptr), 0);
    extension->AttachHost(&host);
    host.calls.clear();
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    RunEventLoopOnce();
    EXPECT_TRUE(VisibleDialogs(editor.get(), "ObjectPopulationDialog").isEmpty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(data.calls.empty());

    // Other command numbers give the number minus 1 and open nothing.
    EXPECT_EQ(extension->ExecuteCommand(0), -1);
    EXPECT_EQ(extension->ExecuteCommand(2), 1);
    // The smallest int minus 1 wraps round to the largest, 2147483647. It is written as a
    // difference because 2147483648 does not fit an int literal.
    EXPECT_EQ(extension->ExecuteCommand(-2147483647 - 1), 2147483647);
    SelectedArea area{1, 2, 3, 4};
    EXPECT_EQ(extension->NotifyAreaSelected(&area), 0);
    EXPECT_EQ(ddx->NotifyAreaSelected(&area), 0);
    RunEventLoopOnce();
    // This search also finds hidden dialogs, so the area reports did not even create one.
    EXPECT_TRUE(editor->findChildren<QDialog *>().isEmpty());

    ddx->Release();
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, DialogOpensWithDefaultsAndFillsPalette)
{
    data.setPalette({"Pine", "birch", "Oak", "pine cone", "Bush"});
    MorlExtension *extension = boundExtension();

    // The command is called directly, not through openDialog, to catch the state between showing
    // the window and fetching the palette.
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"GetParentWindow"}));
    QList<QDialog *> open = VisibleDialogs(editor.get(), "ObjectPopulationDialog");
    ASSERT_EQ(open.size(), 1);
    QDialog *dialog = open.first();
    // The palette comes with the next turn of the message loop.
    EXPECT_TRUE(data.calls.empty());
    EXPECT_EQ(control<QListWidget>(dialog, "objectList")->count(), 0);
    RunEventLoopOnce();
    EXPECT_EQ(data.calls, (std::vector<std::string>{"GetPalette"}));
    // The order ignores letter case. A plain comparison of characters would put "birch" after
    // "Pine".
    EXPECT_EQ(listTexts(dialog), (QStringList{"birch", "Bush", "Oak", "Pine", "pine cone"}));

    EXPECT_EQ(dialog->windowTitle(), "Object Population");
    EXPECT_EQ(dialog->parentWidget(), editor.get());
    // The dialog's corner lies on the top left corner of the editor's client area, which is why
    // SetUp gives the window a fixed geometry.
    EXPECT_EQ(dialog->pos(), editor->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(control<QListWidget>(dialog, "objectList")->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(control<QLabel>(dialog, "areaText")->text(), "Area Selected: ( 0,0 to 0,0 )");
    EXPECT_TRUE(control<QPushButton>(dialog, "populate")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(dialog, "done")->isDefault());

    const std::pair<const char *, const char *> defaults[] = {
        {"objectCount", "4"},    {"baseHeight", "0"},     {"heightVarianceMin", "0"}, {"heightVarianceMax", "0"},
        {"heightClampMin", "0"}, {"heightClampMax", "0"}, {"slopeClampMin", "0"},     {"slopeClampMax", "0"},
        {"yawBase", "0"},        {"yawMin", "0"},         {"yawMax", "360"},          {"pitchBase", "0"},
        {"pitchMin", "0"},       {"pitchMax", "0"},       {"rollBase", "0"},          {"rollMin", "0"},
        {"rollMax", "0"}};
    for (const auto &[name, text] : defaults)
        EXPECT_EQ(control<QLineEdit>(dialog, name)->text(), text) << name;
    // Each row holds object name, caption, ticked state and enabled state. The last box is
    // disabled, so the user cannot tick it.
    const std::tuple<const char *, const char *, bool, bool> checks[] = {
        {"useTerrainHeight", "Use Terrain Height", true, true},
        {"useHeightClamp", "Use Height Clamp", false, true},
        {"useSlopeClamp", "Use Slope Clamp", false, true},
        {"alignToSlope", "Align To Slope", false, false}};
    for (const auto &[name, text, checked, enabled] : checks) {
        auto *box = control<QCheckBox>(dialog, name);
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->isChecked(), checked) << name;
        EXPECT_EQ(box->isEnabled(), enabled) << name;
    }
    // Captions are gathered from labels, group boxes and buttons alike, so the check does not
    // depend on which kind of control shows a text.
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        texts << label->text();
    for (QGroupBox *group : dialog->findChildren<QGroupBox *>())
        texts << group->title();
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        texts << button->text();
    for (const char *text : {"Object Count", "Placement Parameters", "Min", "Max", "Object Palette", "Object Yaw",
                             "Height Variance", "Absolute Object Height", "Object Pitch", "Object Roll",
                             "Angle Variance", "Base Value", "Select Area", "Populate", "Done"})
        EXPECT_TRUE(texts.contains(text)) << text;
    // The count takes whole texts only, so captions that merely contain the word would not add to
    // it.
    EXPECT_EQ(texts.count("Min"), 2);
    QMenuBar *bar = dialog->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().first()->text(), "&Help");
    EXPECT_EQ(helpAction(dialog, "usage")->text(), "&Usage...");
    EXPECT_EQ(helpAction(dialog, "about")->text(), "&About ...");

    // Done hands the palette back and closes the window.
    control<QPushButton>(dialog, "done")->click();
    RunEventLoopOnce();
    EXPECT_EQ(data.calls, (std::vector<std::string>{"GetPalette", "ReleasePalette"}));
    // The dialog is gone from the children, not just hidden, so the Release that follows has
    // nothing to close and the data's record stays at two calls.
    EXPECT_TRUE(editor->findChildren<QDialog *>().isEmpty());
    EXPECT_EQ(extension->Release(), 0u);
    EXPECT_EQ(data.calls.size(), 2u);
}

TEST_F(PluginTest, EveryPaletteEntryHasItsOwnItem)
{
    // Names equal but for letter case, and names that begin with another name.
    data.setPalette({"Tree", "Rockwall", "tree", "Rock", "TREE"});
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    const QStringList texts = listTexts(dialog);
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Rock", "Rockwall"}));
    // The three spellings are equal without regard to case, so their order among each other is
    // left open and they are compared as a set.
    EXPECT_EQ(QSet<QString>(texts.begin() + 2, texts.end()), (QSet<QString>{"Tree", "tree", "TREE"}));

    setText(dialog, "objectCount", "3");
    for (const QString &name : texts) {
        data.created.clear();
        select(dialog, {name});
        populate(dialog);
        ASSERT_EQ(data.created.size(), 3u) << name.toStdString();
        for (const CreatedObject &object : data.created) {
            EXPECT_EQ(QString::fromLatin1(object.name), name);
            const auto entry = entriesNamed({name.toStdString()});
            ASSERT_EQ(entry.size(), 1u);
            // On C strings EXPECT_EQ compares addresses. The object must carry the palette entry's
            // own name pointer, not a copy of the text. The keys then tell apart entries whose
            // names differ only in case.
            EXPECT_EQ(object.name, entry[0].name);
            EXPECT_EQ(object.keyA, entry[0].keyA);
            EXPECT_EQ(object.keyB, entry[0].keyB);
        }
    }
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, EmptyPaletteStillClosesAndHandsBackOnce)
{
    data.setPalette({});
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(control<QListWidget>(dialog, "objectList")->count(), 0);
    // The caption's close box acts as Done.
    dialog->close();
    RunEventLoopOnce();
    EXPECT_EQ(data.calls, (std::vector<std::string>{"GetPalette", "ReleasePalette"}));
    EXPECT_TRUE(VisibleDialogs(editor.get(), "ObjectPopulationDialog").isEmpty());
    // A later Release finds no dialog and hands nothing back again.
    EXPECT_EQ(extension->AddRef(), 2u);
    EXPECT_EQ(extension->Release(), 1u);
    EXPECT_EQ(extension->Release(), 0u);
    EXPECT_EQ(data.calls.size(), 2u);
}

TEST_F(PluginTest, SelectAreaAndAreaReports)
{
    MorlExtension *extension = boundExtension();
    MorlExtensionDdx *ddx = ddxOf(extension);
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    auto *areaText = control<QLabel>(dialog, "areaText");

    bool visibleDuringSelection = true;
    // Records the dialog's state at the moment of the editor's call, since the state after the
    // click could not show which of the two came first.
    data.onBeginAreaSelection = [&] { visibleDuringSelection = dialog->isVisible(); };
    control<QPushButton>(dialog, "selectArea")->click();
    EXPECT_FALSE(visibleDuringSelection); // hidden before the editor is asked
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(std::count(data.calls.begin(), data.calls.end(), "BeginAreaSelection"), 1);
    EXPECT_EQ(areaText->text(), "Area Selected: ( 0,0 to 0,0 )");

    // A report without a record changes nothing, the dialog stays hidden.
    EXPECT_EQ(extension->NotifyAreaSelected(nullptr), 0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(areaText->text(), "Area Selected: ( 0,0 to 0,0 )");

    SelectedArea area{10, 20, 300, 400};
    EXPECT_EQ(extension->NotifyAreaSelected(&area), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(areaText->text(), "Area Selected: ( 10,20 to 300,400 )");

    // Through the second interface, while shown: all four values replaced.
    area = {-5, 7, 12, -9};
    EXPECT_EQ(ddx->NotifyAreaSelected(&area), 0);
    EXPECT_TRUE(dialog->isVisible());
    // The label shows the corners as reported, unsorted and with their signs. Sorting them is left
    // to the placement.
    EXPECT_EQ(areaText->text(), "Area Selected: ( -5,7 to 12,-9 )");

    // An editor that reports the area at once leaves the dialog shown.
    data.onBeginAreaSelection = [&] {
        SelectedArea at_once{1, 2, 3, 4};
        extension->NotifyAreaSelected(&at_once);
    };
    control<QPushButton>(dialog, "selectArea")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(areaText->text(), "Area Selected: ( 1,2 to 3,4 )");
    EXPECT_TRUE(host.calls.empty());

    ddx->Release();
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, PopulateWithDefaultsPlacesTheExpectedSeries)
{
    data.setPalette({"Pine", "birch", "Oak"});
    // The two coordinates have different factors, so swapped arguments would give a different
    // height.
    data.height = [](float x, float y) { return 0.25f * x - 0.5f * y + 3.0f; };
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);

    // Nothing selected: no call at all.
    populate(dialog);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(data.created.empty());
    EXPECT_EQ(data.heightQueries, 0);

    // The order of the names does not matter here. The rows keep their list order, birch before
    // Pine, and that order is what the generator's index refers to.
    select(dialog, {"Pine", "birch"});
    populate(dialog);
    // The default area of 1024 by 1024 has 11 by 11 started cells of 100 units. 100 divided by 121
    // would be 0 in whole numbers, and the step reported is 1.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ResetProgress", "SetProgressText Populating...", "StepProgress 1",
                                                    "ResetProgress", "EndProgress"}));
    // The first objects of the first run after loading, worked out by hand
    // from the generator's first draws 41, 18467, 6334, 26500, 19169, 15724.
    ASSERT_EQ(data.created.size(), 4u);
    const CreatedObject &first = data.created[0];
    EXPECT_STREQ(first.name, "Pine"); // list order birch, Pine: 41 mod 2 = 1
    EXPECT_EQ(first.keyA, 100u);
    EXPECT_EQ(first.keyB, 1100u);
    // 18467 mod 1024 is 35 and the fraction is 6334/32767. For y, 26500 mod 1024 is 900 with the
    // fraction 19169/32767.
    EXPECT_NEAR(first.x, 35.193306, 1e-5);
    EXPECT_NEAR(first.y, 900.585022, 1e-4);
    // The comparison is exact, so the height has to be asked for at the final float position and
    // not at an earlier, unrounded one.
    EXPECT_EQ(first.height, data.height(first.x, first.y));
    // 15724 mod 360 is 244. Pitch and roll have equal limits and use no draw, so each object here
    // takes six draws.
    EXPECT_EQ(first.yaw, 244.0f);
    EXPECT_EQ(first.pitch, 0.0f);
    EXPECT_EQ(first.roll, 0.0f);
    // The seventh draw, 11478, is even and picks row 0. The next ones, 29358 and 26962, give 686
    // and its fraction.
    EXPECT_STREQ(data.created[1].name, "birch");
    EXPECT_NEAR(data.created[1].x, 686 + 26962 / 32767.0, 1e-4);
    EXPECT_NEAR(data.created[1].y, 912 + 5705 / 32767.0, 1e-4);
    EXPECT_EQ(data.created[1].yaw, 65.0f);

    // A freshly loaded library starts its generator at 1. ExpectedObjects advances this copy, so
    // the second comparison below continues where the first one ended.
    std::uint32_t state = 1;
    const auto expected = ExpectedObjects(state, {0, 0, 1024, 1024}, 4, entriesNamed({"birch", "Pine"}),
                                          DefaultSettings(), data.height, data.slope);
    EXPECT_EQ(data.created, expected);

    // The generator carries on into the next run.
    data.created.clear();
    populate(dialog);
    EXPECT_EQ(data.created, ExpectedObjects(state, {0, 0, 1024, 1024}, 4, entriesNamed({"birch", "Pine"}),
                                            DefaultSettings(), data.height, data.slope));
    // The default area stays, though the label was never updated.
    EXPECT_EQ(control<QLabel>(dialog, "areaText")->text(), "Area Selected: ( 0,0 to 0,0 )");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, PopulateReadsAndLimitsEverySetting)
{
    data.setPalette({"Rock"});
    data.height = [](float x, float) { return x * 0.01f; };
    data.slope = [](float x, float y) { return std::fmod(x + y, 100.0f); };
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    select(dialog, {"Rock"});
    SelectedArea area{-300, 50, 200, 450};
    extension->NotifyAreaSelected(&area);
    // One state runs through all cases, as the dialog's generator does. A case that used one draw
    // too many or too few would therefore make the following ones fail as well.
    std::uint32_t state = 1;

    // Pairs what is entered in the dialog with what should come of it: texts and ticks on one
    // side, the settings and count after reading and limiting on the other.
    struct Case {
        std::vector<std::pair<const char *, QString>> texts;
        std::vector<std::pair<const char *, bool>> checks;
        PopulationSettings settings;
        int count;
    };
    // Builds a case's settings from the defaults plus its own changes, so fields not named in a
    // case are expected to keep their default.
    auto with = [](std::function<void(PopulationSettings &)> change) {
        PopulationSettings s = DefaultSettings();
        change(s);
        return s;
    };
    const Case cases[] = {
        // Texts read as the dialog's integer reading does, then limited.
        {{{"objectCount", "12"}, {"yawBase", "400"}, {"pitchBase", "-20"}, {"rollBase", "17"}, {"yawMax", "0"}},
         {},
         with([](PopulationSettings &s) {
             // The typed 400 is cut to 360. The pitch base of -20 does not appear here because it
             // is raised to 0, the default. With yawMax 0 equal to yawMin the yaw takes no draw.
             s.yawBase = 360;
             s.yawMax = 0;
             s.rollBase = 17;
         }),
         12},
        {{{"objectCount", "7"},
          {"baseHeight", "-12000"},
          {"heightVarianceMin", "50"},
          {"heightVarianceMax", "10"},
          {"pitchMin", "90"},
          {"pitchMax", "45"},
          {"rollMax", "abc"}},
         {{"useTerrainHeight", false}},
         with([](PopulationSettings &s) {
             s.useTerrainHeight = 0;
             // -12000 is raised to -9999, and the text "abc" in rollMax reads as 0. The reversed
             // limits for height and pitch are kept as typed, because the placement works with
             // their distance.
             s.baseHeight = -9999;
             s.heightVarianceMin = 50;
             s.heightVarianceMax = 10;
             s.pitchMin = 90;
             s.pitchMax = 45;
         }),
         7},
        {{{"objectCount", "25"},
          {"baseHeight", "12000"},
          {"heightVarianceMin", "-5"},
          {"heightVarianceMax", "5"},
          {"heightClampMin", "9998"},
          {"heightClampMax", "10003"},
          {"slopeClampMin", "20"},
          {"slopeClampMax", "120"},
          {"yawMin", "45"},
          {"yawMax", "90"}},
         {{"useTerrainHeight", false}, {"useHeightClamp", true}, {"useSlopeClamp", true}},
         with([](PopulationSettings &s) {
             s.useTerrainHeight = 0;
             s.baseHeight = 9999;
             s.heightVarianceMin = -5;
             s.heightVarianceMax = 5;
             s.useHeightClamp = 1;
             s.heightClampMin = 9998;
             // 10003 is cut to 9999, as is the base height of 12000. Heights run from 9994 to just
             // under 10004, but only those from 9998 to 9999 stay, so this case drops many objects
             // and tests the shorter draw sequence.
             s.heightClampMax = 9999;
             s.useSlopeClamp = 1;
             s.slopeClampMin = 20;
             s.slopeClampMax = 90;
             s.yawMin = 45;
             s.yawMax = 90;
         }),
         25},
        {{{"objectCount", "20"},
          {"heightVarianceMin", "3"},
          {"heightVarianceMax", "9"},
          {"heightClampMin", "-9"},
          {"heightClampMax", "5"}},
         {{"useHeightClamp", true}},
         with([](PopulationSettings &s) {
             s.heightVarianceMin = 3;
             s.heightVarianceMax = 9;
             s.useHeightClamp = 1;
             s.heightClampMin = -9;
             // Terrain gives -3 to 2 over this area and the variance adds 3 to just under 9, so
             // the upper limit of 5 takes out a part of the objects.
             s.heightClampMax = 5;
         }),
         20},
    };
    for (const Case &c : cases) {
        for (const auto &[name, text] : c.texts)
            setText(dialog, name, text);
        for (const auto &[name, checked] : c.checks)
            control<QCheckBox>(dialog, name)->setChecked(checked);
        data.created.clear();
        populate(dialog);
        // The whole palette can stand for the selection because its single entry is the one
        // selected.
        const auto expected =
            ExpectedObjects(state, {-300, 50, 200, 450}, c.count, data.entries, c.settings, data.height, data.slope);
        EXPECT_EQ(data.created, expected);
        // The typed texts stay as they were.
        for (const auto &[name, text] : c.texts)
            EXPECT_EQ(control<QLineEdit>(dialog, name)->text(), text);
        // Reset the dialog to its defaults for the next case.
        for (const brennik::NumberField *f = brennik::kNumberFields;
             f != brennik::kNumberFields + brennik::kNumberFieldCount; ++f)
            setText(dialog, f->name, QString::number(f->initial));
        // Of the boxes used in the cases, only the terrain height starts ticked, so the name alone
        // decides the value to go back to.
        for (const auto &[name, checked] : c.checks)
            control<QCheckBox>(dialog, name)->setChecked(std::string(name) == "useTerrainHeight");
    }
    // Spot checks of what the table's settings mean for the objects.
    ASSERT_FALSE(data.created.empty());
    for (const CreatedObject &object : data.created) {
        // The list still holds the last case, where the variance starts at 3 above the terrain.
        // The small tolerance allows for float rounding.
        EXPECT_GE(object.height, 3.0f + object.x * 0.01f - 1e-3f);
        EXPECT_LE(object.height, 5.0f);
        EXPECT_GE(object.x, -300.0f);
        // The upper edge is excluded: the whole part is at most the span minus 1, and the fraction
        // stays below 1.
        EXPECT_LT(object.x, 200.0f);
        EXPECT_GE(object.y, 50.0f);
        EXPECT_LT(object.y, 450.0f);
    }
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, ObjectCountEdgesAndProgress)
{
    data.setPalette({"Rock"});
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    select(dialog, {"Rock"});

    // 12000 is cut to 9999. An empty text and a number too large for 32 bits both read as 0.
    // Leading blanks are skipped and reading stops at the first character that is not a digit, so
    // "  15xyz" gives 15.
    const std::pair<QString, std::size_t> counts[] = {{"12000", 9999u}, {"", 0u}, {"3000000000", 0u}, {"  15xyz", 15u}};
    for (const auto &[text, made] : counts) {
        host.calls.clear();
        data.created.clear();
        setText(dialog, "objectCount", text);
        populate(dialog);
        EXPECT_EQ(data.created.size(), made) << text.toStdString();
        std::vector<std::string> progress{"ResetProgress", "SetProgressText Populating..."};
        // Without an object there is no step, but the calls that open and close the progress
        // display are still made.
        if (made)
            progress.push_back("StepProgress 1");
        progress.insert(progress.end(), {"ResetProgress", "EndProgress"});
        EXPECT_EQ(host.calls, progress) << text.toStdString();
    }

    // The progress step follows the number of started 100-unit cells.
    setText(dialog, "objectCount", "1");
    // The step is 100 divided by the number of cells, in whole numbers. 250 by 150 touches 3 by 2
    // cells and gives 16, and 101 by 100 already counts as two cells and gives 50. The fourth area
    // starts at 5,5, which shows that the cells are counted from the area's own corner.
    const std::pair<SelectedArea, const char *> steps[] = {{{0, 0, 250, 150}, "StepProgress 16"},
                                                           {{0, 0, 100, 100}, "StepProgress 100"},
                                                           {{0, 0, 101, 100}, "StepProgress 50"},
                                                           {{5, 5, 705, 105}, "StepProgress 14"},
                                                           {{0, 0, 300, 100}, "StepProgress 33"}};
    for (const auto &[area, step] : steps) {
        extension->NotifyAreaSelected(&area);
        host.calls.clear();
        populate(dialog);
        // Stops before the index below could reach past the end of a shorter list.
        ASSERT_EQ(host.calls.size(), 5u);
        EXPECT_EQ(host.calls[2], step);
    }
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, NumberFieldsTakeDigitsAndMinusWhereAllowed)
{
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    // The same keys go to each field. Count and slope fields keep digits only, the height limits
    // also accept a leading minus, and the remaining ones shown take the keys unfiltered.
    const std::tuple<const char *, const char *> typed[] = {{"objectCount", "12"},        {"slopeClampMin", "12"},
                                                            {"slopeClampMax", "12"},      {"heightVarianceMin", "-12"},
                                                            {"heightVarianceMax", "-12"}, {"heightClampMin", "-12"},
                                                            {"heightClampMax", "-12"},    {"baseHeight", "-1-2x"},
                                                            {"yawBase", "-1-2x"},         {"rollMax", "-1-2x"}};
    for (const auto &[name, result] : typed) {
        auto *edit = control<QLineEdit>(dialog, name);
        edit->clear();
        // Keys are sent one by one because setText would skip the filter under test. The field is
        // cleared first, as its initial text would mix with the typed one.
        QTest::keyClicks(edit, "-1-2x");
        EXPECT_EQ(edit->text(), result) << name;
    }
    // Typing, ticking and selecting call nothing on the editor.
    control<QCheckBox>(dialog, "useSlopeClamp")->click();
    // Mouse events for list rows go to the viewport, and the point lies in the first row. In
    // multi-selection mode one click selects it.
    QTest::mouseClick(control<QListWidget>(dialog, "objectList")->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(control<QListWidget>(dialog, "objectList")->selectedItems().size(), 1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(data.calls, (std::vector<std::string>{"GetPalette"}));
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, AreasWithoutWidthReversedOrHuge)
{
    data.setPalette({"Rock"});
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    select(dialog, {"Rock"});
    setText(dialog, "objectCount", "50");

    // No width on one axis: nothing placed, the command's progress calls stay.
    for (SelectedArea area : {SelectedArea{500, 10, 500, 200}, SelectedArea{0, 30, 900, 30}}) {
        extension->NotifyAreaSelected(&area);
        host.calls.clear();
        populate(dialog);
        EXPECT_TRUE(data.created.empty());
        EXPECT_EQ(host.calls, (std::vector<std::string>{"ResetProgress", "SetProgressText Populating...",
                                                        "ResetProgress", "EndProgress"}));
    }

    // Reversed corners: from the smaller to the larger corner on each axis.
    std::uint32_t state = 1;
    SelectedArea reversed{300, 400, 10, 20};
    extension->NotifyAreaSelected(&reversed);
    populate(dialog);
    // The expected series starts from state 1, so this also proves that the two empty runs before
    // used no draws.
    EXPECT_EQ(data.created,
              ExpectedObjects(state, reversed, 50, data.entries, DefaultSettings(), data.height, data.slope));
    for (const CreatedObject &object : data.created) {
        EXPECT_GE(object.x, 10.0f);
        EXPECT_LT(object.x, 300.0f);
        EXPECT_GE(object.y, 20.0f);
        EXPECT_LT(object.y, 400.0f);
    }

    // The widest area there is: no overflow, positions within the first
    // 32768 units from the smaller corner.
    data.created.clear();
    host.calls.clear();
    // The span is 4294967295 on both axes, too large for 32 bits. A draw is at most 32767, so its
    // remainder is the draw itself and the objects gather near the smaller corner.
    SelectedArea huge{2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1};
    extension->NotifyAreaSelected(&huge);
    populate(dialog);
    ASSERT_EQ(data.created.size(), 50u);
    EXPECT_EQ(host.calls[2], "StepProgress 1");
    for (const CreatedObject &object : data.created) {
        EXPECT_GE(object.x, -2147483648.0f);
        EXPECT_LT(object.x, -2147483648.0f + 32768.0f);
        EXPECT_LT(object.y, -2147483648.0f + 32768.0f);
    }
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, OneDialogPerExtensionEachWithItsOwnPalette)
{
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    // Hidden by Select Area, command 1 shows the same dialog again.
    control<QPushButton>(dialog, "selectArea")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The command finds the existing dialog and shows it. The counts below include hidden windows,
    // so a second dialog or palette request would be noticed.
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    RunEventLoopOnce();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(editor->findChildren<QDialog *>("ObjectPopulationDialog").size(), 1);
    EXPECT_EQ(std::count(data.calls.begin(), data.calls.end(), "GetPalette"), 1);

    // A second extension has a dialog and a palette of its own.
    FakeHost otherHost;
    // Both hosts name the same parent window, so the dialogs are siblings and the test has to tell
    // them apart by pointer.
    otherHost.window = editor.get();
    FakeData otherData;
    otherData.setPalette({"Crate", "Barrel"});
    MorlExtension *other = boundExtension(otherHost, otherData);
    EXPECT_EQ(other->ExecuteCommand(1), 0);
    RunEventLoopOnce();
    const QList<QDialog *> both = VisibleDialogs(editor.get(), "ObjectPopulationDialog");
    ASSERT_EQ(both.size(), 2);
    // Picks the one that is not the first dialog, without relying on the order in which the
    // windows are found.
    QDialog *otherDialog = both[0] == dialog ? both[1] : both[0];
    EXPECT_EQ(listTexts(otherDialog), (QStringList{"Barrel", "Crate"}));

    // Closing one hands back only its own palette; the other still works.
    control<QPushButton>(otherDialog, "done")->click();
    RunEventLoopOnce();
    EXPECT_EQ(otherData.calls, (std::vector<std::string>{"GetPalette", "ReleasePalette"}));
    EXPECT_EQ(std::count(data.calls.begin(), data.calls.end(), "ReleasePalette"), 0);
    select(dialog, {"Oak"});
    populate(dialog);
    // The first extension still has its palette after the other handed its own back, and its
    // objects go to its own data interface.
    ASSERT_EQ(data.created.size(), 4u);
    EXPECT_STREQ(data.created[0].name, "Oak");
    EXPECT_TRUE(otherData.created.empty());
    // Notifying the closed one's extension reaches no window.
    SelectedArea area{1, 1, 9, 9};
    EXPECT_EQ(other->NotifyAreaSelected(&area), 0);
    EXPECT_EQ(control<QLabel>(dialog, "areaText")->text(), "Area Selected: ( 0,0 to 0,0 )");
    EXPECT_EQ(other->Release(), 0u);
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, ReleaseClosesTheDialogOnEveryCall)
{
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(extension->AddRef(), 2u);
    // One reference remains, yet the dialog is closed. Closing is tied to the call and not to the
    // count reaching zero.
    EXPECT_EQ(extension->Release(), 1u);
    // Closed and destroyed before Release returned, the palette handed back.
    EXPECT_TRUE(editor->findChildren<QDialog *>().isEmpty());
    EXPECT_EQ(data.calls, (std::vector<std::string>{"GetPalette", "ReleasePalette"}));

    // Released before the palette was fetched: nothing is handed back.
    data.calls.clear();
    EXPECT_EQ(extension->ExecuteCommand(1), 0);
    EXPECT_EQ(extension->AddRef(), 2u);
    // The event loop has not turned since the command, so the palette request is still waiting.
    // The turn that follows must not carry it out for a dialog that is gone.
    EXPECT_EQ(extension->Release(), 1u);
    RunEventLoopOnce();
    EXPECT_TRUE(data.calls.empty());
    EXPECT_EQ(extension->Release(), 0u);
    RunEventLoopOnce();
    EXPECT_TRUE(data.calls.empty());
}

TEST_F(PluginTest, DefaultAreaIsSharedByLaterDialogs)
{
    data.setPalette({"Rock"});
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    SelectedArea area{0, 0, 50, 50};
    extension->NotifyAreaSelected(&area);
    control<QPushButton>(dialog, "done")->click();
    RunEventLoopOnce();

    // A new dialog starts with the template's label but works on the last area.
    dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(control<QLabel>(dialog, "areaText")->text(), "Area Selected: ( 0,0 to 0,0 )");
    select(dialog, {"Rock"});
    host.calls.clear();
    populate(dialog);
    // 50 by 50 is a single started cell, so a step of 100 proves that the earlier area is used.
    // The default area would give 1.
    EXPECT_EQ(host.calls[2], "StepProgress 100");
    for (const CreatedObject &object : data.created) {
        EXPECT_LT(object.x, 50.0f);
        EXPECT_LT(object.y, 50.0f);
    }
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, AboutBoxShowsPicturesAndPlaysItsSound)
{
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    host.calls.clear();
    helpAction(dialog, "about")->trigger();
    // The second trigger is reached while the first box is open, so the boxes do not block, and
    // each asks the host for its parent window.
    helpAction(dialog, "about")->trigger();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"GetParentWindow", "GetParentWindow"}));
    QList<QDialog *> abouts = VisibleDialogs(editor.get(), "AboutDialog");
    ASSERT_EQ(abouts.size(), 2);
    QDialog *about = abouts.first();
    EXPECT_EQ(about->windowTitle(), "About Object Population");
    EXPECT_FALSE(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(control<QLabel>(about, "line")->text(), "Object Population Extension v1.0 written by ...");
    EXPECT_FALSE(control<QLabel>(about, "icon")->pixmap().isNull());

    // The whole picture fills the button: light at rest, dark while held down.
    auto *ok = control<QAbstractButton>(about, "ok");
    const QPoint centre(ok->width() / 2, ok->height() / 2);
    // grab paints the widget into an image, so the test reads the grey value actually drawn in the
    // middle of the button.
    EXPECT_EQ(qGray(ok->grab().toImage().pixel(centre)), 230);
    // This changes only the look. No click is sent, so the box stays open and no sound starts.
    ok->setDown(true);
    EXPECT_EQ(qGray(ok->grab().toImage().pixel(centre)), 40);
    ok->setDown(false);
    // With the focus: the picture's own edge, no focus frame over it.
    ok->setFocus();
    EXPECT_EQ(qGray(ok->grab().toImage().pixel(1, 1)), 250);

    // Release of the extension leaves the About boxes open.
    EXPECT_EQ(extension->Release(), 0u);
    // The boxes stay usable without the extension that opened them, but they still need the loaded
    // library.
    EXPECT_EQ(VisibleDialogs(editor.get(), "AboutDialog").size(), 2);

    // Escape closes one without sound; OK plays the sound and closes the other.
    QTest::keyClick(abouts[1], Qt::Key_Escape);
    RunEventLoopOnce();
    EXPECT_TRUE(qApp->findChildren<QObject *>("BrennikSound").isEmpty());
    EXPECT_EQ(VisibleDialogs(editor.get(), "AboutDialog").size(), 1);
    QTest::mouseClick(ok, Qt::LeftButton);
    // Checked before the event loop turns: the sound object is created within the click and
    // belongs to the application, so it does not go away with the box.
    EXPECT_EQ(qApp->findChildren<QObject *>("BrennikSound").size(), 1);
    RunEventLoopOnce();
    EXPECT_TRUE(editor->findChildren<QDialog *>("AboutDialog").isEmpty());
    EXPECT_TRUE(QFile::exists(":/brennik/about.wav"));
}

TEST_F(PluginTest, UsageDialogShowsTheUsageText)
{
    MorlExtension *extension = boundExtension();
    QDialog *dialog = openDialog(extension);
    ASSERT_NE(dialog, nullptr);
    helpAction(dialog, "usage")->trigger();
    helpAction(dialog, "usage")->trigger();
    // The Usage window does not block either, and a second trigger opens another one instead of
    // raising the first.
    QList<QDialog *> usages = VisibleDialogs(editor.get(), "UsageDialog");
    ASSERT_EQ(usages.size(), 2);
    QDialog *usage = usages.first();
    EXPECT_EQ(usage->windowTitle(), "Object Population Usage");
    auto *text = control<QTextEdit>(usage, "usageText");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(text->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    const QString plain = text->toPlainText();
    EXPECT_TRUE(plain.startsWith("Object Population Usage"));
    for (const char *line :
         {"Overview:", "Object Palette:", "Density per 10m square:", "Object Height:", "Terrain Height:",
          "Base Height:", "Height Clamp:", "Slope Clamp:", "Object Yaw:", "Object Pitch:", "Object Roll:",
          "Select Area:", "Populate:", "Y = BASE + MIN + RAND(MAX-MIN)"})
        EXPECT_TRUE(plain.contains(line)) << line;
    // The space in the text may come back as a non-breaking one or as a plain one, and both are
    // accepted.
    EXPECT_TRUE(plain.contains(QString::fromUtf8("ANGLE = BASE +\u00A0 MIN + RAND(MAX-MIN)"))
                || plain.contains("ANGLE = BASE +  MIN + RAND(MAX-MIN)"));
    // Keys sent to the read-only text must leave it unchanged, which the comparison with the
    // earlier copy shows.
    QTest::keyClicks(text, "typed");
    EXPECT_EQ(text->toPlainText(), plain);

    // Closing one leaves the other open; Escape closes as OK does.
    control<QPushButton>(usage, "ok")->click();
    RunEventLoopOnce();
    usages = VisibleDialogs(editor.get(), "UsageDialog");
    ASSERT_EQ(usages.size(), 1);
    QTest::keyClick(usages.first(), Qt::Key_Escape);
    RunEventLoopOnce();
    EXPECT_TRUE(VisibleDialogs(editor.get(), "UsageDialog").isEmpty());
    EXPECT_EQ(extension->Release(), 0u);
}

TEST_F(PluginTest, UnloadAndReloadStartAfresh)
{
    data.setPalette({"Rock", "Bush"});
    // Slot 0 is the first run after the first load, slot 2 a second run within that load, and slot
    // 1 the first run after loading again.
    std::vector<CreatedObject> runs[3];
    for (int load = 0; load < 2; ++load) {
        if (load > 0) {
            // Windows still open and deletions pending go with the library.
            MorlExtension *extension = boundExtension();
            QDialog *dialog = openDialog(extension);
            helpAction(dialog, "usage")->trigger();
            helpAction(dialog, "about")->trigger();
            EXPECT_EQ(extension->Release(), 0u);
            // The event loop is not turned after this click, so the sound and the closing of the
            // box are still in progress when the library is unloaded.
            QTest::mouseClick(control<QAbstractButton>(VisibleDialogs(editor.get(), "AboutDialog").first(), "ok"),
                              Qt::LeftButton);
            EXPECT_TRUE(PluginLibrary::isResident());
            library.unload();
            EXPECT_FALSE(PluginLibrary::isResident());
            EXPECT_TRUE(editor->findChildren<QDialog *>().isEmpty());
            // The pictures and texts are resources of the library, and their paths have to
            // disappear with it.
            EXPECT_FALSE(QFile::exists(":/brennik/usage.html"));
            EXPECT_TRUE(qApp->findChildren<QObject *>("BrennikSound").isEmpty());
            // A turn without the library: an event left behind for one of its objects would be
            // delivered here.
            RunEventLoopOnce();
            ASSERT_TRUE(library.load());
        }
        MorlExtension *extension = boundExtension();
        QDialog *dialog = openDialog(extension);
        ASSERT_NE(dialog, nullptr);
        select(dialog, {"Rock", "Bush"});
        // The module-wide area starts at 0 again: the default area applies.
        host.calls.clear();
        data.created.clear();
        populate(dialog);
        // The first pass ended with an area of 10 by 10, which would give a step of 100. A step of
        // 1 means that the area went back to the default with the reload.
        EXPECT_EQ(host.calls[2], "StepProgress 1");
        runs[load] = data.created;
        if (load == 0) {
            data.created.clear();
            populate(dialog);
            runs[2] = data.created;
            SelectedArea area{0, 0, 10, 10};
            // Set after the runs are recorded, so it affects only what the next load might wrongly
            // inherit.
            extension->NotifyAreaSelected(&area);
        }
        EXPECT_EQ(extension->Release(), 0u);
    }
    ASSERT_EQ(runs[0].size(), 4u);
    // Together these two show that the generator moves on within one load and starts again from
    // the same state with a new one.
    EXPECT_NE(runs[0], runs[2]);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PluginTest, UnloadingAfterTheAboutSoundLeavesTheEditorRunning)
{
    // The sound of OK, unloaded once it had time to start and at once: the
    // editor's event loop goes on afterwards and the library can come back.
    for (int playing : {300, 0}) {
        MorlExtension *extension = boundExtension();
        QDialog *dialog = openDialog(extension);
        ASSERT_NE(dialog, nullptr);
        helpAction(dialog, "about")->trigger();
        QTest::mouseClick(control<QAbstractButton>(VisibleDialogs(editor.get(), "AboutDialog").first(), "ok"),
                          Qt::LeftButton);
        // qWait handles events while it waits, so with 300 milliseconds the sound can start. With
        // 0 it is hardly begun when the library goes.
        QTest::qWait(playing);
        EXPECT_EQ(extension->Release(), 0u);
        library.unload();
        EXPECT_FALSE(PluginLibrary::isResident()) << playing;
        // Several short turns give late events, which may arrive only some time after the unload,
        // a chance to show up while the library is absent.
        for (int turn = 0; turn < 5; ++turn) {
            RunEventLoopOnce();
            QTest::qWait(20);
        }
        // Loading again proves that the library can return, and gives the next pass and TearDown a
        // loaded one to work with.
        ASSERT_TRUE(library.load());
    }
}

// Does not use the fixture, because the file is examined from outside with readelf and need not be
// loaded.
TEST(PluginLibraryFile, ExportsOnlyTheEntryPointsAndCanUnload)
{
    QProcess readelf;
    // Asks for the dynamic symbols and the dynamic section in wide format, so that long names are
    // not cut off.
    readelf.start("readelf", {"--dyn-syms", "-d", "-W", PluginLibrary::path()});
    // This is also false when readelf cannot be started, so a missing tool fails the test here.
    ASSERT_TRUE(readelf.waitForFinished(60000));
    ASSERT_EQ(readelf.exitCode(), 0);
    QStringList defined;
    // With this flag the loader keeps a library in memory after its last close, and the fresh
    // state that the other tests need would be lost.
    bool nodelete = false;
    for (const QString &line : QString::fromUtf8(readelf.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.simplified().split(' ');
        if (line.contains("FLAGS_1") && line.contains("NODELETE"))
            nodelete = true;
        // Num: Value Size Type Bind Vis Ndx Name
        if (f.size() >= 8 && f[0].endsWith(':') && f[0] != "Num:" && f[6] != "UND" && f[4] != "LOCAL")
            defined << f[4] + " " + f[7];
    }
    // The symbol table has no order to rely on, so the list is sorted before it is compared.
    defined.sort();
    EXPECT_EQ(defined,
              (QStringList{"GLOBAL QUENX_GetClasses", "GLOBAL QUENX_GetVersion", "GLOBAL QUENX_QueryInterface"}));
    EXPECT_FALSE(nodelete);
}

} // namespace
