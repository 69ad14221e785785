// The Objects tab's whole-list commands on a generated map of 50,000 objects
// against the same map with 5,000: every view, the apply to all selected
// objects, random facing, hiding the emplaced weapons and the Objects Block
// tab's check and uncheck of every row, beside a bare walk over the same
// maps. Each must grow linearly: for ten times the objects at most 12 times
// the instructions, counted by callgrind when valgrind is installed, with the
// time ratio beside it.
#include "bench/braskforms.h"
#include "bench/casemain.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/helpers/listviews.h"
#include "core/helpers/random.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "objects/object_blocks_page.h"
#include "objects/objects_page.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int kSmall = 5000;
constexpr int kLarge = 50000;

const QByteArray &project(int objects)
{
    static std::map<int, QByteArray> projects;
    QByteArray &bytes = projects[objects];
    if (bytes.isEmpty()) {
        QByteArray raw = benchgen::generate(objects / 10, objects, 3);
        projecttext::normaliseFile(raw, bytes);
    }
    return bytes;
}

void load(int objects)
{
    XmlDocument *doc = Form1->XMLDocument1;
    doc->setXml(project(objects));
    doc->setActive(true);
    Form1->FillGroupList();
}

ObjectsPage *page()
{
    return Form1->objectsPage;
}

// The bare floor every view stands on: one walk over the root's children
// reading their names, with pugixml alone. Its ratio shows what the memory
// of the larger map costs by itself (the 5,000 map fits the CPU caches, the
// 50,000 map does not).
void bareWalk()
{
    const pugi::xml_node root = Form1->XMLDocument1->documentElement().raw();
    int statics = 0;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(c.name(), "STATIC") == 0)
            ++statics;
    benchmark::DoNotOptimize(statics);
}

void nothing(int)
{}

// The map as opened, its static objects in their view sorted by name and all
// selected for a multi apply of name, team and attributes, as a user's first
// apply finds the list.
void prepareApply(int objects)
{
    load(objects);
    page()->TabSheet_ObjectsShow();
    page()->STATIC1->trigger();
    SortInverted = false;
    ListView_AI_OverviewColumnClick(page()->ListView_Objects, 1);
    page()->ListView_Objects->selectAll();
    page()->ListView_ObjectsClick();
    page()->CheckBox_Object_multi_Name->setChecked(true);
    page()->CheckBox_Object_multi_Team->setChecked(true);
    page()->CheckBox_Object_multi_Attribute->setChecked(true);
    page()->Edit_Objects_Name->setText(QStringLiteral("Bench"));
    page()->ComboBox_Objects_Team->setCurrentIndex(2);
    page()->CheckBox_Object_NoRadar->setChecked(true);
}

void prepareFacing(int)
{
    page()->STATIC1->trigger();
    page()->ListView_Objects->selectAll();
}

// The Objects Block tab as its show leaves it: every object a row, none
// checked, and then all checked for the uncheck.
void prepareBlocks(int)
{
    Form1->objectBlocksPage->TabSheet_Block_ObjectsShow();
}

void prepareBlocksChecked(int objects)
{
    prepareBlocks(objects);
    Form1->objectBlocksPage->SelectAll5Click();
}

qsizetype walk(int)
{
    bareWalk();
    return 0;
}

bench::QuietDialogs quiet;
bool g_forms = false;

} // namespace

// Each case: the run, and what the map and the page are brought to before
// each run (not measured).
const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases =
            {
                {"ApplyToAllSelected", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->Button_Objects_ApplyClick();
                     return 0;
                 },
                 prepareApply},
                {"BareWalk", kSmall, kLarge, walk, nothing},
                {"BlocksCheckAll", kSmall, kLarge,
                 [](int) -> qsizetype {
                     Form1->objectBlocksPage->SelectAll5Click();
                     return 0;
                 },
                 prepareBlocks},
                {"BlocksUncheckAll", kSmall, kLarge,
                 [](int) -> qsizetype {
                     Form1->objectBlocksPage->DeselectAll3Click();
                     return 0;
                 },
                 prepareBlocksChecked},
                {"HideWeapons", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->Button_Objects_Hide_WeaponClick();
                     return 0;
                 },
                 load},
                {"RandomFacing", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->Button_Objects_random_faceClick();
                     return 0;
                 },
                 prepareFacing},
                {"ViewAll", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->TabSheet_ObjectsShow();
                     return 0;
                 },
                 nothing},
                {"ViewCategory", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->STATIC1->trigger();
                     return 0;
                 },
                 nothing},
                {"ViewEmplacedWeapons", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->ShowEmplacedWeapon1->trigger();
                     return 0;
                 },
                 nothing},
                {"ViewSameGroup", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->SameGroup2->trigger();
                     return 0;
                 },
                 [](int) { page()->TabSheet_ObjectsShow(); }},
                {"ViewSameType", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->ShowbyType1->trigger();
                     return 0;
                 },
                 [](int) { page()->TabSheet_ObjectsShow(); }},
                {"ViewTeam", kSmall, kLarge,
                 [](int) -> qsizetype {
                     page()->TEAM02->trigger();
                     return 0;
                 },
                 nothing},
            },
        .setUp = load,
        .start =
            [] {
                g_forms = createBraskForms(home(), quiet);
                if (!g_forms) {
                    std::fprintf(stderr, "the main window could not be created\n");
                    return false;
                }
                Form1->GroupBox_global->setEnabled(true);
                // The page shown as the user has it: the list's rows are on the screen.
                Form1->show();
                Form1->PageControl1->setCurrentWidget(page());
                QApplication::processEvents();
                rng::setFixedSeed(11);
                return true;
            },
        .finish =
            [] {
                if (g_forms)
                    DestroyBraskForms();
                Dialogs::setInstance(nullptr);
            },
        .nameWidth = 20,
        .sizeCounter = "objects",
    };
    return suite;
}
