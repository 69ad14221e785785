// The Statistic page's show on a generated map of 100,000 items with a
// 50,000-line script against 10,000 items and 5,000 lines: one pass over the
// root's children and one over the script's lines, so at most 12 times the
// instructions (counted by callgrind when valgrind is installed), the time
// ratio beside it.
#include "bench/benchproject.h"
#include "bench/casemain.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"
#include "mapviews/statistic_page.h"

#include <QLabel>
#include <QTemporaryDir>

#include <iterator>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

// A fifth of the items are AIs, the rest objects of every kind.
QByteArray mapText(int items)
{
    return benchgen::generate(items / 5, items - items / 5);
}

// Script lines in blocks as map makers write them, half as many as the
// map's items.
QStringList scriptLines(int count)
{
    static const char *const block[] = {
        "// the guards at the bridge",
        "if never() then",
        "\ttext(\"Bridge held\") // shown once",
        "\tif ssnalive(12) then ssnHp(12,150) endif",
        "endif",
        "",
        "IF ssndead(12) enter ; then",
        "\tKillSSN(12)",
        "   ENDIF",
        "wait(1)",
    };
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QString::fromLatin1(block[i % std::size(block)]));
    return lines;
}

// One map, script and page per size.
struct Map {
    QTemporaryDir folder;
    bench::BenchProject project;
    StatisticPage page{project};
    explicit Map(int items)
    {
        project.path = folder.filePath(QStringLiteral("bench.ktv"));
        project.fileName = QStringLiteral("bench.ktv");
        project.baseName = QStringLiteral("bench");
        project.mission = QStringLiteral("Bench");
        textfile::writeLines(folder.filePath(QStringLiteral("bench.zrc")), scriptLines(items / 2));
        project.document.setXml(mapText(items));
        project.document.setActive(true);
    }
};

// The pages go before the application does.
std::map<int, std::unique_ptr<Map>> &maps()
{
    static std::map<int, std::unique_ptr<Map>> all;
    return all;
}

Map &map(int items)
{
    auto &slot = maps()[items];
    if (!slot)
        slot = std::make_unique<Map>(items);
    return *slot;
}

qsizetype runShow(int items)
{
    Map &m = map(items);
    m.page.TabSheet_StatisticShow();
    return m.page.Panel1->text().size() + m.page.Label46->text().size();
}

bench::QuietDialogs quiet;

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"StatisticShow", kSmall, kLarge, runShow}},
        .start =
            [] {
                Dialogs::setInstance(&quiet);
                return true;
            },
        .finish =
            [] {
                maps().clear();
                Dialogs::setInstance(nullptr);
            },
        .unit = " items (scripts of 50000 / 5000 lines)",
    };
    return suite;
}
