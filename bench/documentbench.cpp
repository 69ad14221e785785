// Opening and saving a large project against pugixml on its own.
//  - text rules + activation vs. pugixml's bare parse of the same bytes
//  - serialisation + save vs. pugixml's bare serialisation
// Prints each as a ratio at the end (targets: at most 3 and at most 2).
// The save target compares our serialisation plus the atomic write to a file
// (temporary file, fsync, rename) with pugixml serialising into memory only:
// the file and the disk are on our side alone. For information the same save
// is also set against pugixml's text written through the same atomic write.
#include "bench/benchsupport.h"
#include "bench/projectgenerator.h"
#include "core/document/projecttext.h"
#include "core/document/xmldocument.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kAis = 40000;
constexpr int kObjects = 60000; // 100,000 items

const QByteArray &project()
{
    static const QByteArray bytes = benchgen::generate(kAis, kObjects, 7);
    return bytes;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

void BareParse(benchmark::State &state)
{
    const QByteArray &bytes = project();
    for (auto _ : state) {
        pugi::xml_document doc;
        const auto result = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
        benchmark::DoNotOptimize(result.status);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void TextRulesAndActivation(benchmark::State &state)
{
    const QByteArray &bytes = project();
    for (auto _ : state) {
        QByteArray text;
        if (!projecttext::normaliseFile(bytes, text))
            state.SkipWithError("root lines missing");
        XmlDocument doc;
        doc.setXml(text);
        doc.setActive(true);
        benchmark::DoNotOptimize(doc.documentElement());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BareSerialisation(benchmark::State &state)
{
    pugi::xml_document doc;
    doc.load_buffer(project().constData(), size_t(project().size()));
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer);
        benchmark::DoNotOptimize(writer.out.data());
    }
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), qsizetype(size)); }
};

// For information: pugixml's serialisation written to a file the way we write
// ours, so both sides pay the same file and disk.
void BareSerialisationAndWrite(benchmark::State &state)
{
    pugi::xml_document doc;
    doc.load_buffer(project().constData(), size_t(project().size()));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bare.xml"));
    for (auto _ : state) {
        ByteArrayWriter writer;
        doc.save(writer);
        if (!textfile::writeBytesAtomic(path, writer.out))
            state.SkipWithError("write failed");
    }
}

// For information: pugixml writing the tree we keep (layout whitespace
// included) as it stands, the work our writer does on top of its own.
void BareSerialisationSameTree(benchmark::State &state)
{
    pugi::xml_document doc;
    doc.load_buffer(project().constData(), size_t(project().size()), pugi::parse_default | pugi::parse_ws_pcdata);
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw);
        benchmark::DoNotOptimize(writer.out.data());
    }
}

void SerialisationAndWrite(benchmark::State &state)
{
    XmlDocument doc;
    QByteArray text;
    projecttext::normaliseFile(project(), text);
    doc.setXml(text);
    doc.setActive(true);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.ktv"));
    for (auto _ : state) {
        if (!textfile::writeBytesAtomic(path, projecttext::savedText(doc.xml())))
            state.SkipWithError("write failed");
    }
}

// The same without the file: what the CPU does (the atomic write syncs the
// file to disk, which depends on the machine's storage).
void Serialisation(benchmark::State &state)
{
    XmlDocument doc;
    QByteArray text;
    projecttext::normaliseFile(project(), text);
    doc.setXml(text);
    doc.setActive(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(projecttext::savedText(doc.xml()));
}

// Looks up every AI once by its ID: linear in the map's size, not quadratic.
void FindEveryItem(benchmark::State &state)
{
    XmlDocument doc;
    QByteArray text;
    projecttext::normaliseFile(project(), text);
    doc.setXml(text);
    doc.setActive(true);
    for (auto _ : state) {
        doc.setXml(text);
        doc.setActive(true);
        for (int id = 1; id <= kAis; ++id)
            benchmark::DoNotOptimize(doc.findItem(QStringLiteral("AI"), QString::number(id)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("BareParse", BareParse)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextRulesAndActivation", TextRulesAndActivation)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareSerialisation", BareSerialisation)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareSerialisationSameTree", BareSerialisationSameTree)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareSerialisationAndWrite", BareSerialisationAndWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SerialisationAndWrite", SerialisationAndWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Serialisation", Serialisation)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FindEveryItem", FindEveryItem)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    std::printf("Project: %d AIs, %d objects, %lld bytes\n", kAis, kObjects, static_cast<long long>(project().size()));
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char *ours, const char *bare, double target) {
        const auto a = reporter.times.find(ours), b = reporter.times.find(bare);
        if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0)
            return;
        const double r = a->second / b->second;
        std::printf("  %s / %s = %.2f (target <= %.0f): %s\n", ours, bare, r, target, r <= target ? "met" : "MISSED");
    };
    ratio("TextRulesAndActivation", "BareParse", 3);
    ratio("SerialisationAndWrite", "BareSerialisation", 2);
    std::printf("For information:\n");
    ratio("Serialisation", "BareSerialisation", 2);
    ratio("Serialisation", "BareSerialisationSameTree", 2);
    ratio("SerialisationAndWrite", "BareSerialisationAndWrite", 2);
    benchmark::Shutdown();
    return 0;
}
