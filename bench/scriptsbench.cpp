// The built-in editor's whole-text work and the insert menus, each at two
// sizes ten times apart: Summarize and the full colouring on 20,000 lines
// against 2,000, the insert menus' model and the editor window's
// RefillMenuItems on a generated map of 20,000 items against 2,000. Each must
// grow linearly: at most 12 times the instructions (counted by callgrind when
// valgrind is installed), the time ratio beside it.
#include "bench/benchproject.h"
#include "bench/casemain.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"
#include "scripts/insertmenumodel.h"
#include "scripts/summarize.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrccolouring.h"

#include <QAction>
#include <QMenu>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;

struct Script {
    QString text;
    QStringList lines;
    explicit Script(int n) : text(benchgen::scriptText(n)), lines(textfile::splitLines(text)) {}
};

Script &script(int lines)
{
    static std::map<int, std::unique_ptr<Script>> scripts;
    auto &slot = scripts[lines];
    if (!slot)
        slot = std::make_unique<Script>(lines);
    return *slot;
}

XmlDocument &project(int items)
{
    // A missing child is made once, here.
    return bench::generatedMap(items, [](XmlDocument &map) { scripts::insertMenus(map.documentElement(), 768); });
}

qsizetype runSummarize(int lines)
{
    return scripts::summarize(script(lines).lines).lines.size();
}

qsizetype runColouring(int lines)
{
    const QString &text = script(lines).text;
    return scripts::rangeColouring(text, 0, text.size()).size();
}

qsizetype runInsertMenus(int items)
{
    const scripts::InsertMenus menus = scripts::insertMenus(project(items).documentElement(), 768);
    qsizetype n = 0;
    for (const auto &entries : menus.entries)
        n += entries.size();
    return n;
}

// The editor window over one of the generated maps, on a screen 768 high.
bench::BenchProject &benchProject()
{
    static bench::BenchProject project;
    project.settings.screenHeight = 768;
    return project;
}

TForm_QUILLET &editorWindow()
{
    static TForm_QUILLET *window = new TForm_QUILLET(benchProject());
    return *window;
}

qsizetype runRefillMenuItems(int items)
{
    benchProject().map = &project(items);
    editorWindow().RefillMenuItems();
    qsizetype n = 0;
    for (int c = 0; c < scripts::InsertCategoryCount; ++c)
        n += editorWindow().InsertMenu(scripts::InsertCategory(c))->actions().size();
    return n;
}

bench::QuietDialogs quiet;

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"FullColouring", kSmall, kLarge, runColouring},
                  {"InsertMenus", kSmall, kLarge, runInsertMenus},
                  {"RefillMenuItems", kSmall, kLarge, runRefillMenuItems},
                  {"Summarize", kSmall, kLarge, runSummarize}},
        .start =
            [] {
                Dialogs::setInstance(&quiet);
                home().prepareStartup();
                return true;
            },
        .finish = [] { Dialogs::setInstance(nullptr); },
        .heading =
            [] {
                std::printf("Items in the generated maps: %d and %d root children\n",
                            project(kSmall).documentElement().childCount(),
                            project(kLarge).documentElement().childCount());
            },
    };
    return suite;
}
