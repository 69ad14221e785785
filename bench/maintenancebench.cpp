// The MOD check and both clean-ups on a generated map of 100,000 items
// against the same on 10,000: each must grow linearly, at most 12 times the
// instructions (counted by valgrind's callgrind, which this program runs on
// itself when valgrind is installed) with the time ratio beside it.
// The items' types come from both lists, so the check walks every item, the
// TSR clean-up removes the expansion's items and the VRH clean-up the two
// types only the base game has.
#include "bench/casemain.h"
#include "core/document/xmldocument.h"
#include "maintenance/modcheck.h"

#include <QByteArray>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

const QByteArray &projectText(int items)
{
    static std::map<int, QByteArray> texts;
    auto found = texts.find(items);
    if (found != texts.end())
        return found->second;
    const QStringList &tsr = modcheck::tsrTypes(), &vrh = modcheck::vrhTypes();
    const char *const kinds[] = {"AI", "STATIC", "DYNAMIC", "VEHICLE"};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                     "\t<TERRAIN>\r\n\t\t<TERRAIN_FILE>desert.trn</TERRAIN_FILE>\r\n\t</TERRAIN>\r\n";
    xml.reserve(qsizetype(items) * 150 + 256);
    for (int i = 0; i < items; ++i) {
        // Seven of ten from the base game (one of them 59 or 60), three from the expansion.
        QString type;
        switch (i % 10) {
        case 0: type = QLatin1String(i % 20 ? "59" : "60"); break;
        case 7:
        case 8:
        case 9: type = vrh.at(i % vrh.size()); break;
        default: type = tsr.at(i % tsr.size()); break;
        }
        const char *kind = kinds[i % 4];
        xml += QByteArray("\t<") + kind + ">\r\n\t\t<ID>" + QByteArray::number(i + 1) + "</ID>\r\n\t\t<TYPE_ID>"
               + type.toLatin1() + "</TYPE_ID>\r\n\t\t<NAME>Item " + QByteArray::number(i) + "</NAME>\r\n\t\t<TEAM>"
               + QByteArray::number(i % 3) + "</TEAM>\r\n\t</" + kind + ">\r\n";
    }
    xml += "</MORL_PROJECT>\r\n";
    return texts.emplace(items, std::move(xml)).first->second;
}

std::unique_ptr<XmlDocument> load(int items)
{
    auto doc = std::make_unique<XmlDocument>();
    doc->setXml(projectText(items));
    doc->setActive(true);
    // The program has looked items up by then: removals keep the index current.
    doc->findItem(QStringLiteral("AI"), QStringLiteral("1"));
    return doc;
}

// The map the runs work on, loaded again before each run that changes it.
std::unique_ptr<XmlDocument> g_doc;
int g_items = 0;

void fresh(int items)
{
    g_doc = load(items);
    g_items = items;
}

XmlDocument &doc(int items)
{
    if (!g_doc || g_items != items)
        fresh(items);
    return *g_doc;
}

int check(XmlDocument &doc)
{
    return modcheck::modCheckVerdict(doc.documentElement()).size();
}

int cleanUpTsr(XmlDocument &doc)
{
    return modcheck::cleanUpItems(doc.documentElement(), modcheck::Keep::Tsr);
}

int cleanUpVrh(XmlDocument &doc)
{
    return modcheck::cleanUpItems(doc.documentElement(), modcheck::Keep::Vrh);
}

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"ModCheck", kSmall, kLarge, [](int items) { return qsizetype(check(doc(items))); }},
                  {"CleanUpTsr", kSmall, kLarge, [](int items) { return qsizetype(cleanUpTsr(doc(items))); }, fresh},
                  {"CleanUpVrh", kSmall, kLarge, [](int items) { return qsizetype(cleanUpVrh(doc(items))); }, fresh}},
        .finish = [] { g_doc.reset(); },
        .heading =
            [] { std::printf("%d items against %d (target: at most 12 times the instructions)\n", kLarge, kSmall); },
        .nameWidth = 11,
        .widgets = false,
        .warmHeap = false,
        .itemsProcessed = true,
    };
    return suite;
}
