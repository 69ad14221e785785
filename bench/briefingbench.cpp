// The briefing's linear parts at one size and ten times that: the colour
// walk, the RTF of the editor's text written and read back, the names file
// and the script's ssnname merge. Prints each large / small ratio at the end
// (target: at most 12). The names file holds one row per friendly AI, so it
// is measured at 100 and 1,000 rows; the other parts at a briefing or script
// of ordinary size and ten times that.
#include "bench/benchsupport.h"
#include "mapviews/briefingfile.h"
#include "mapviews/briefingnames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Words in four colours, a line break every few words.
rtf::RichText briefingText(int characters)
{
    static const quint32 colors[] = {briefing::kSilver, 0xFF0000, 0xFFFF00, briefing::kSilver, 0x00FF00};
    rtf::RichText text;
    int length = 0;
    for (int i = 0; length < characters; ++i) {
        rtf::CharFormat format = briefing::editorFormat();
        format.color = colors[i % 5];
        format.bold = i % 3 == 0;
        const QString word = i % 4 == 3 ? QStringLiteral("caf\u00e9 {go}\n") : QStringLiteral("advance north ");
        text.append({word, format});
        length += int(word.size());
    }
    return text;
}

QStringList script(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << (i % 500 == 250 ? QStringLiteral("\tssnname(%1,TL1)").arg(i) : QStringLiteral("\tsetvar(%1, 1)").arg(i));
    return out;
}

QList<briefing::AiName> names(int count)
{
    QList<briefing::AiName> out;
    for (int i = 0; i < count; ++i)
        out.append(
            {QStringLiteral("Soldier %1").arg(i), QString::number(1000 + i), QStringLiteral("real;name %1").arg(i)});
    return out;
}

void ColourWalk(benchmark::State &state)
{
    const rtf::RichText text = briefingText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(briefing::taggedText(text, briefing::kSilver));
}

void RtfWriteAndRead(benchmark::State &state)
{
    const rtf::RichText text = briefingText(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::read(rtf::write(text), briefing::editorFormat()));
}

void NamesFile(benchmark::State &state)
{
    const QList<briefing::AiName> rows = names(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(briefing::parseNamesFile(briefing::namesFileLines(rows, 0xFF0000)));
}

void SsnnameMerge(benchmark::State &state)
{
    const QStringList lines = script(int(state.range(0)));
    const QList<briefing::AiName> rows = names(20);
    for (auto _ : state)
        benchmark::DoNotOptimize(briefing::mergeSsnnameBlock(lines, rows));
}

} // namespace

int main(int argc, char **argv)
{
    const struct {
        const char *name;
        void (*function)(benchmark::State &);
        int small;
    } benches[] = {
        {"ColourWalk", ColourWalk, 10000},
        {"RtfWriteAndRead", RtfWriteAndRead, 10000},
        {"NamesFile", NamesFile, 100},
        {"SsnnameMerge", SsnnameMerge, 5000},
    };
    for (const auto &b : benches)
        benchmark::RegisterBenchmark(b.name, b.function)
            ->Arg(b.small)
            ->Arg(b.small * 10)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto &b : benches) {
        const std::string small = std::string(b.name) + "/" + std::to_string(b.small);
        const std::string large = std::string(b.name) + "/" + std::to_string(b.small * 10);
        const auto x = reporter.times.find(large), y = reporter.times.find(small);
        if (x == reporter.times.end() || y == reporter.times.end() || y->second <= 0)
            continue;
        const double r = x->second / y->second;
        std::printf("%s / %s = %.2f (target <= 12): %s\n", large.c_str(), small.c_str(), r, r <= 12 ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
