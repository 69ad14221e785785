// Brask_6's real main window as a map maker meets it, on generated maps of
// 10,000 and 100,000 items (40% AIs, 60% objects). Every step is given as
// the user gives it (a menu action, a click on a tab, the page's own
// controls) and timed until the window is idle, beside the floor it is held
// against, both measured in this process on a warm heap, rounds of all steps
// after one another and the medians kept:
//  - File > Open, against pugixml loading the file with its default flags
//    (goal: at most 3 times), with beside it the same load with the flags the
//    document parses with, which keep the layout;
//  - the first show of every tab after the open, a click on each in the
//    order of the tabs (goal for Objects, Events, AIs and Statistic: at most
//    100 ms);
//  - one command (an AI chosen on the AIs page, its name typed, Apply) and
//    Edit > Undo after it (goal: at most 5 times the command);
//  - File > Save, beside pugixml saving the same file;
//  - File > Save As MIS-File, the ZUL export (goal: at most 5 times the parse);
//  - the start-up, whole processes timed from outside: Brask_6 with the map,
//    from its start until it closed itself once shown, against a process
//    that only loads the map with pugixml and the document's parse flags
//    (goal: at most 2 times), and Brask_6 without a map against a minimal Qt
//    window with a tree (goal: at most 3 times); and the peak memory of the
//    first against that of the second (goal: at most 1.3 times).
// The steps run on all processors and again in a child run kept to the
// first processor. Then the peak rise of the resident memory while the
// window opens the map, against pugixml's load with the same flags, each in
// a fresh process (goal: at most 1.3 times), and the instructions of every
// step for 10 times the items, counted by callgrind (goal: at most 12 times);
// --skip-instructions leaves those out.
#include "bench/benchsupport.h"
#include "bench/braskforms.h"
#include "bench/parseflags.h"
#include "bench/privatehome.h"
#include "bench/projectgenerator.h"
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/registry.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int kSizes[] = {10000, 100000};

// Rounds of the whole sequence at each size.
int roundsFor(int items)
{
    return items <= 10000 ? 5 : 3;
}

QString g_maps;
const bench::PrivateHome *g_home = nullptr;

QString mapPath(int items)
{
    return QDir(g_maps).filePath(QStringLiteral("map%1.ktv").arg(items));
}

// ---------------------------------------------------------------- the user

// Answers the file dialogs with the paths the run needs and OK (or Yes, where
// there is no OK) to the questions, and keeps what was asked and said.
class WindowDialogs : public Dialogs {
public:
    int messageBox(const QString &text, const QString &caption, dlg::Buttons buttons, dlg::Icon) override
    {
        said << caption.trimmed() + QStringLiteral(": ") + text.simplified();
        switch (buttons) {
        case dlg::Buttons::YesNo:
        case dlg::Buttons::YesNoCancel: return dlg::Yes;
        case dlg::Buttons::RetryCancel: return dlg::Cancel;
        case dlg::Buttons::AbortRetryIgnore: return dlg::Abort;
        default: return dlg::Ok;
        }
    }
    void showMessage(const QString &text) override { said << text; }
    bool inputQuery(const QString &caption, const QString &, QString &) override
    {
        said << caption.trimmed();
        return false;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return openPath; }
    QStringList openFileNames(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return savePath; }
    QString existingFolder(const QString &, const QString &) override { return {}; }
    bool chooseColor(QColor &, const QString &) override { return false; }
    bool printSetup(QPrinter &) override { return false; }
    int showModal(QDialog *form) override
    {
        said << QStringLiteral("a form: ") + form->objectName();
        return 0;
    }
    void beep(int, int) override {}

    QString openPath, savePath;
    QStringList said;
};

WindowDialogs g_dialogs;

// Processes events until none are left: posted events and deferred deletes,
// timers that are due, a few rounds in a row with nothing to do.
void untilIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int idle = 0, rounds = 0; idle < 3 && rounds < 100000; ++rounds) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idle + 1;
    }
}

QTabBar *tabBar()
{
    return Form1->PageControl1->tabBar();
}

int tabNamed(const QString &caption)
{
    for (int i = 0; i < tabBar()->count(); ++i)
        if (tabBar()->tabText(i).remove(QLatin1Char('&')) == caption)
            return i;
    return -1;
}

void clickTab(int index)
{
    QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(index).center());
    untilIdle();
}

bool open(const QString &path)
{
    g_dialogs.openPath = path;
    Form1->Open1->trigger();
    untilIdle();
    return Form1->projectPath() == path;
}

// The AI in the middle of the AIs page's list chosen with a click and a new
// name typed into its field; returns its ID.
QString chooseAndRename(const QString &name)
{
    const int ais = tabNamed(QStringLiteral("AIs"));
    if (tabBar()->currentIndex() != ais)
        clickTab(ais);
    auto *list = Form1->findChild<QAbstractItemView *>(QStringLiteral("ListView_AIs"));
    auto *edit = Form1->findChild<QLineEdit *>(QStringLiteral("Edit_AIs_Name"));
    if (!list || !edit || list->model()->rowCount() == 0)
        return {};
    const QModelIndex row = list->model()->index(list->model()->rowCount() / 2, 0);
    list->scrollTo(row);
    untilIdle();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
    untilIdle();
    // The field's text selected from its end to its start, then typed over.
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(edit, name);
    untilIdle();
    return row.data().toString();
}

QString aiName(const QString &id)
{
    return Form1->projectDocument().findItem(QStringLiteral("AI"), id).findChildText(QStringLiteral("NAME"));
}

void apply()
{
    QTest::mouseClick(Form1->findChild<QPushButton *>(QStringLiteral("Button_AIs_Apply")), Qt::LeftButton);
    untilIdle();
}

void undo()
{
    Form1->Undo1->trigger();
    untilIdle();
}

bool save()
{
    Form1->Save1->trigger();
    untilIdle();
    return !Form1->projectModified();
}

bool exportZul(const QString &mission)
{
    g_dialogs.savePath = mission;
    g_dialogs.said.clear();
    Form1->SaveAsMISFile1->trigger();
    untilIdle();
    return !g_dialogs.said.isEmpty() && g_dialogs.said.last() == QLatin1String("Done !  ") && QFile::exists(mission);
}

// ---------------------------------------------------------------- floors

// pugixml loading the file, with its own flags or the document's.
bool bareParse(const QString &path, unsigned flags = pugi::parse_default)
{
    pugi::xml_document doc;
    return bool(doc.load_file(QFile::encodeName(path).constData(), flags));
}

// ---------------------------------------------------------------- processes

// A whole process as timed from outside: its wall time in ms and its peak
// resident memory in KiB.
struct ProcessRun {
    double ms = 0;
    long peakKiB = 0;
};

QString benchProgram(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Runs a program to its end through brask_bench_launch, with the environment
// changed as given; nothing when it failed or did not end within two minutes.
std::optional<ProcessRun> runProcess(const QString &program, const QStringList &arguments,
                                     const std::map<QByteArray, QByteArray> &environment)
{
    std::vector<QByteArray> strings{QFile::encodeName(benchProgram("brask_bench_launch")), QFile::encodeName(program)};
    for (const QString &argument : arguments)
        strings.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStrings;
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!environment.count(entry.left(entry.indexOf('='))))
            envStrings.push_back(entry);
    }
    for (const auto &[name, value] : environment)
        envStrings.push_back(name + '=' + value);
    std::vector<char *> envp;
    for (QByteArray &s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    QByteArray said;
    char buffer[256];
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            said.append(buffer, n);
    close(out[0]);
    if (failed)
        return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    const QList<QByteArray> fields = said.trimmed().split(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fields.size() != 2)
        return std::nullopt;
    return ProcessRun{fields[0].toDouble(), fields[1].toLong()};
}

QString braskProgram()
{
    const QString out = qEnvironmentVariable("BRASK_OUT_DIR");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/../out/Brask_6");
    return QDir::cleanPath(out.isEmpty() ? beside : out + QStringLiteral("/Brask_6"));
}

// A home for the Brask_6 processes apart from this one's: a registry, data,
// documents and config folders of their own.
std::map<QByteArray, QByteArray> startupEnvironment()
{
    const QString root = g_home->filePath(QStringLiteral("startup"));
    const QByteArray r = QFile::encodeName(root);
    return {{"BRASK_REGISTRY", r + "/registry.reg"}, {"BRASK_DATA", r + "/data"},
            {"BRASK_DOCUMENTS", r + "/documents"},   {"XDG_CONFIG_HOME", r + "/config"},
            {"XDG_DATA_HOME", r + "/data"},          {"BRASK_AUTOCLOSE_MS", "0"}};
}

// Its registry holds only what the start-up needs.
void prepareStartupHome()
{
    const QString root = g_home->filePath(QStringLiteral("startup"));
    for (const char *folder : {"/data/bin", "/documents", "/config"})
        QDir().mkpath(root + QLatin1String(folder));
    const QByteArray own = qgetenv("BRASK_REGISTRY");
    qputenv("BRASK_REGISTRY", QFile::encodeName(root + QStringLiteral("/registry.reg")));
    bench::writeStartupSettings(g_home->filePath(QStringLiteral("game")));
    qputenv("BRASK_REGISTRY", own);
}

// ---------------------------------------------------------------- figures

struct Samples {
    std::vector<double> values;
    bool failed = false;
    void add(std::optional<double> v)
    {
        if (v)
            values.push_back(*v);
        else
            failed = true;
    }
    double median() const
    {
        if (values.empty())
            return 0;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    double lowest() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double highest() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

template <typename Work> std::optional<double> timed(Work &&work)
{
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return ok ? std::optional<double>(ms) : std::nullopt;
}

enum class Goal { None, TimesFloor, Milliseconds };

struct Row {
    std::string step;
    std::string floor;
    Goal goal = Goal::None;
    double target = 0;
};

// The steps in the order they are printed; the tabs' rows are added as the
// tab bar names them.
struct Figures {
    std::vector<Row> rows;
    std::map<std::string, Samples> times;
    Samples &operator[](const std::string &name) { return times[name]; }
};

const char *const kParse = "pugixml load_file";
// The parse the document itself makes: whitespace and the rest of the
// layout kept, which the default flags drop.
const char *const kParseDocumentFlags = "pugixml load_file, document's flags";
const char *const kBareSave = "pugixml save_file";
const char *const kCommand = "one command: Apply (an AI renamed)";
const char *const kStartWithMap = "Brask_6 map.ktv, whole process";
const char *const kStartWithoutMap = "Brask_6 without a map";
const char *const kParseProcess = "a process: pugixml load_file, same flags";
const char *const kWindowProcess = "a process: a Qt window with a tree";
// The peaks of the same processes, in MiB.
const char *const kPeakWithMap = "peak memory: Brask_6 map.ktv (MiB)";
const char *const kPeakWithoutMap = "peak memory: Brask_6 without a map (MiB)";
const char *const kPeakParseProcess = "peak: pugixml load_file, same flags";
const char *const kPeakWindowProcess = "peak: a Qt window with a tree";

std::string tabStep(int index)
{
    return "first show of " + tabBar()->tabText(index).remove(QLatin1Char('&')).toStdString();
}

bool hasShortGoal(const QString &caption)
{
    for (const char *tab : {"Objects", "Events", "AIs", "Statistic"})
        if (caption == QLatin1String(tab))
            return true;
    return false;
}

// What the window said during the last steps, each message told once: the
// sequence expects no question and no message but the export's.
void tellMessages(const char *step)
{
    static QStringList told;
    for (const QString &message : std::as_const(g_dialogs.said))
        if (!told.contains(message)) {
            told << message;
            std::fprintf(stderr, "%s: the window said \"%s\"\n", step, qPrintable(message));
        }
    g_dialogs.said.clear();
}

int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// One round of the whole sequence on a map.
void runRound(int items, int round, Figures &f)
{
    const QString path = mapPath(items);
    f[kParse].add(timed([&] { return bareParse(path); }));
    f[kParseDocumentFlags].add(timed([&] { return bareParse(path, bench::kDocumentFlags); }));
    f["File > Open, until idle"].add(timed([&] { return open(path); }));
    tellMessages("File > Open");

    for (int i = 0; i < tabBar()->count(); ++i) {
        if (tabBar()->currentIndex() == i)
            clickTab(i == 0 ? 1 : 0);
        f[tabStep(i)].add(timed([&] {
            clickTab(i);
            return tabBar()->currentIndex() == i;
        }));
    }
    tellMessages("the tabs");

    const QString name = QStringLiteral("Bench %1").arg(round);
    const QString id = chooseAndRename(name);
    const QString before = aiName(id);
    f[kCommand].add(timed([&] {
        apply();
        return !id.isEmpty() && aiName(id) == name;
    }));
    f["Edit > Undo"].add(timed([&] {
        undo();
        return aiName(id) == before;
    }));
    tellMessages("the command and its undo");

    // Something to save: the command again.
    chooseAndRename(name);
    apply();
    {
        pugi::xml_document doc;
        doc.load_file(QFile::encodeName(path).constData(), bench::kDocumentFlags);
        const QByteArray bare = QFile::encodeName(g_home->filePath(QStringLiteral("bare.ktv")));
        f[kBareSave].add(timed([&] { return doc.save_file(bare.constData(), "", pugi::format_raw); }));
    }
    f["File > Save"].add(timed(save));
    tellMessages("File > Save");

    const QString folder = g_home->filePath(QStringLiteral("export%1").arg(items));
    QDir().mkpath(folder);
    f["File > Save As MIS-File (ZUL)"].add(timed([&] { return exportZul(folder + QStringLiteral("/map.mis")); }));
    if (f["File > Save As MIS-File (ZUL)"].failed && round == 0)
        tellMessages("File > Save As MIS-File");
    g_dialogs.said.clear();

    const auto environment = startupEnvironment();
    const auto whole = [&](const char *step, const char *peak, const QString &program, const QStringList &arguments) {
        const std::optional<ProcessRun> run = runProcess(program, arguments, environment);
        f[step].add(run ? std::optional<double>(run->ms) : std::nullopt);
        f[peak].add(run ? std::optional<double>(double(run->peakKiB) / 1024) : std::nullopt);
    };
    whole(kStartWithMap, kPeakWithMap, braskProgram(), {path});
    whole(kParseProcess, kPeakParseProcess, benchProgram("brask_bench_floor_parse"), {path});
    whole(kStartWithoutMap, kPeakWithoutMap, braskProgram(), {});
    whole(kWindowProcess, kPeakWindowProcess, benchProgram("brask_bench_floor_window"), {});
}

Figures measure(int items)
{
    Figures f;
    f.rows.push_back({"File > Open, until idle", kParse, Goal::TimesFloor, 3});
    f.rows.push_back({kParseDocumentFlags, kParse, Goal::None, 0});
    for (int i = 0; i < tabBar()->count(); ++i) {
        const QString caption = tabBar()->tabText(i).remove(QLatin1Char('&'));
        f.rows.push_back({tabStep(i), "", hasShortGoal(caption) ? Goal::Milliseconds : Goal::None, 100});
    }
    f.rows.push_back({kCommand, "", Goal::None, 0});
    f.rows.push_back({"Edit > Undo", kCommand, Goal::TimesFloor, 5});
    f.rows.push_back({"File > Save", kBareSave, Goal::None, 0});
    f.rows.push_back({"File > Save As MIS-File (ZUL)", kParse, Goal::TimesFloor, 5});
    f.rows.push_back({kStartWithMap, kParseProcess, Goal::TimesFloor, 2});
    f.rows.push_back({kStartWithoutMap, kWindowProcess, Goal::TimesFloor, 3});
    f.rows.push_back({kPeakWithMap, kPeakParseProcess, Goal::TimesFloor, 1.3});
    f.rows.push_back({kPeakWithoutMap, kPeakWindowProcess, Goal::None, 0});
    for (int round = 0; round < roundsFor(items); ++round) {
        std::fprintf(stderr, "%d items, %d processor(s): round %d of %d\n", items, usableProcessors(), round + 1,
                     roundsFor(items));
        runRound(items, round, f);
    }
    return f;
}

std::string range(const Samples &s)
{
    if (s.values.empty())
        return "failed";
    char text[64];
    std::snprintf(text, sizeof text, "%8.1f [%.0f-%.0f]%s", s.median(), s.lowest(), s.highest(),
                  s.failed ? " (failed in some rounds)" : "");
    return text;
}

void print(int items, Figures &f, int processors)
{
    std::printf("\n%d items (%.1f MiB), %d processor%s, medians of %d rounds [fastest-slowest], times in ms:\n", items,
                double(QFileInfo(mapPath(items)).size()) / (1024 * 1024), processors, processors == 1 ? "" : "s",
                roundsFor(items));
    std::printf("  %-42s %-24s %-42s %-24s %7s  %s\n", "step", "time", "floor", "floor time", "ratio", "goal");
    for (const Row &row : f.rows) {
        const Samples &step = f[row.step];
        const Samples *floor = row.floor.empty() ? nullptr : &f[row.floor];
        char ratio[16] = "";
        char goal[64] = "";
        const double t = step.median();
        if (floor && t > 0 && floor->median() > 0)
            std::snprintf(ratio, sizeof ratio, "%7.2f", t / floor->median());
        if (row.goal != Goal::None && items != kSizes[1])
            // The goals are those of the large map; on the small one the
            // program's fixed costs weigh more than the map's.
            std::snprintf(goal, sizeof goal, "(judged at %d items)", kSizes[1]);
        else if (row.goal == Goal::TimesFloor && ratio[0])
            std::snprintf(goal, sizeof goal, "<= %.1f x floor: %s", row.target,
                          t / floor->median() <= row.target ? "met" : "MISSED");
        else if (row.goal == Goal::Milliseconds && t > 0)
            std::snprintf(goal, sizeof goal, "<= %.0f ms: %s", row.target, t <= row.target ? "met" : "MISSED");
        else if (row.goal != Goal::None)
            std::snprintf(goal, sizeof goal, "not measured");
        std::printf("  %-42s %-24s %-42s %-24s %7s  %s\n", row.step.c_str(), range(step).c_str(), row.floor.c_str(),
                    floor ? range(*floor).c_str() : "", ratio, goal);
    }
}

int runTimed()
{
    prepareStartupHome();
    for (const int items : kSizes) {
        Figures f = measure(items);
        print(items, f, usableProcessors());
        std::fflush(stdout);
    }
    return 0;
}

// ---------------------------------------------------------------- children

// In a fresh process: how far the resident memory rises while the map opens.
int measureMemory(const QString &what, const QString &path)
{
    if (what == QLatin1String("pugixml")) {
        pugi::xml_document doc;
        bench::printMemoryGrowth([&] { bareParse(path, bench::kDocumentFlags); });
    } else if (what == QLatin1String("open")) {
        bench::printMemoryGrowth([&] { open(path); });
    } else {
        return 2;
    }
    return 0;
}

// Under callgrind, instrumented only around each counted step; each step's
// counts are dumped under its name.
template <typename Work> void counted(const char *name, Work &&work)
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    work();
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
}

// The keys of the counted steps in the order of a round, and what each is
// printed as.
std::vector<std::pair<QString, std::string>> countedSteps()
{
    std::vector<std::pair<QString, std::string>> steps{{QStringLiteral("open"), "File > Open, until idle"}};
    for (int i = 0; i < tabBar()->count(); ++i)
        steps.push_back({QStringLiteral("tab-%1").arg(i), tabStep(i)});
    steps.push_back({QStringLiteral("command"), kCommand});
    steps.push_back({QStringLiteral("undo"), "Edit > Undo"});
    steps.push_back({QStringLiteral("save"), "File > Save"});
    steps.push_back({QStringLiteral("export"), "File > Save As MIS-File (ZUL)"});
    return steps;
}

// One round of the sequence on the map under callgrind, counting the steps
// from the key first to the key last: those before run uncounted (and
// uninstrumented, so quickly), those after not at all. Parts of the round
// are so counted side by side, each in a child of its own.
int countInstructions(const QString &range, const QString &path)
{
    QStringList keys;
    for (const auto &[key, step] : countedSteps())
        keys << key;
    const int first = int(keys.indexOf(range.section(QLatin1Char(','), 0, 0)));
    const int last = int(keys.indexOf(range.section(QLatin1Char(','), 1, 1)));
    if (first < 0 || last < first)
        return 2;
    int index = 0;
    const auto wanted = [&] { return index <= last; };
    const auto step = [&](const std::function<void()> &work) {
        if (index >= first)
            counted(qPrintable(keys[index]), work);
        else
            work();
        ++index;
    };
    step([&] { open(path); });
    for (int i = 0; i < tabBar()->count() && wanted(); ++i) {
        if (tabBar()->currentIndex() == i)
            clickTab(i == 0 ? 1 : 0);
        step([&] { clickTab(i); });
    }
    if (wanted()) {
        chooseAndRename(QStringLiteral("Bench"));
        step(apply);
    }
    if (wanted())
        step(undo);
    if (wanted()) {
        chooseAndRename(QStringLiteral("Bench"));
        apply();
        step([] { save(); });
    }
    if (wanted()) {
        const QString folder = g_home->filePath(QStringLiteral("export"));
        QDir().mkpath(folder);
        step([&] { exportZul(folder + QStringLiteral("/map.mis")); });
    }
    return 0;
}

// The counts of a callgrind run's dumps by their names; of a whole process,
// its count at the end under "".
std::map<QString, long long> dumpedCounts(const QString &folder, bool wholeProcess)
{
    std::map<QString, long long> counts;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString name;
        long long total = -1;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("desc: Trigger: Client Request: "))
                name = QString::fromUtf8(line.mid(31).trimmed());
            else if (line.startsWith("totals:"))
                total = line.mid(7).trimmed().split(' ').value(0).toLongLong();
        }
        if (total >= 0 && name.isEmpty() == wholeProcess)
            counts[name] += total;
    }
    return counts;
}

struct CountJob {
    QString program;
    QStringList arguments;
    bool wholeProcess = false;
    std::map<QByteArray, QByteArray> environment;
    QString folder;
    QProcess *process = nullptr;
};

// Runs the callgrind jobs, a few at a time, and returns each one's counts.
std::vector<std::map<QString, long long>> runCountJobs(std::vector<CountJob> &jobs, const QString &valgrind)
{
    std::vector<std::map<QString, long long>> counts(jobs.size());
    const int parallel = std::max(1, std::min(6, usableProcessors() / 2));
    size_t next = 0, running = 0, done = 0;
    while (done < jobs.size()) {
        while (running < size_t(parallel) && next < jobs.size()) {
            CountJob &job = jobs[next++];
            QDir().mkpath(job.folder);
            job.process = new QProcess;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const auto &[name, value] : job.environment)
                environment.insert(QString::fromLocal8Bit(name), QString::fromLocal8Bit(value));
            job.process->setProcessEnvironment(environment);
            job.process->setStandardOutputFile(QProcess::nullDevice());
            job.process->setStandardErrorFile(QProcess::nullDevice());
            QStringList arguments{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                                  QStringLiteral("--callgrind-out-file=") + job.folder + QStringLiteral("/cg.%p")};
            if (!job.wholeProcess)
                arguments << QStringLiteral("--instr-atstart=no");
            job.process->start(valgrind, arguments + QStringList{job.program} + job.arguments);
            ++running;
        }
        for (size_t i = 0; i < next; ++i) {
            CountJob &job = jobs[i];
            if (!job.process || !job.process->waitForFinished(50))
                continue;
            if (job.process->exitStatus() == QProcess::NormalExit && job.process->exitCode() == 0)
                counts[i] = dumpedCounts(job.folder, job.wholeProcess);
            delete job.process;
            job.process = nullptr;
            --running;
            ++done;
        }
    }
    return counts;
}

void printInstructions()
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::printf("\nInstructions: not counted (no valgrind)\n");
        return;
    }
    const auto steps = countedSteps();
    const int tabs = tabBar()->count();
    // The round in parts of about the same work at 100,000 items, the
    // longest first: the export, the open, the tabs in three, the command,
    // its undo and the save.
    const std::vector<std::pair<int, int>> parts{{int(steps.size()) - 1, int(steps.size()) - 1},
                                                 {0, 0},
                                                 {1, tabs / 3},
                                                 {tabs / 3 + 1, 2 * tabs / 3},
                                                 {2 * tabs / 3 + 1, tabs},
                                                 {tabs + 1, tabs + 3}};
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QString root = g_home->filePath(QStringLiteral("callgrind"));
    const auto environment = startupEnvironment();
    std::vector<CountJob> jobs;
    std::vector<int> sizeOf;
    for (const int items : {kSizes[1], kSizes[0]})
        for (const auto &[first, last] : parts) {
            // Each child saves its own copy of the map.
            const QString folder = root + QStringLiteral("/%1-%2").arg(items).arg(jobs.size());
            QDir().mkpath(folder);
            QFile::copy(mapPath(items), folder + QStringLiteral("/map.ktv"));
            jobs.push_back({self,
                            {QStringLiteral("--instructions=%1,%2").arg(steps[first].first, steps[last].first),
                             folder + QStringLiteral("/map.ktv")},
                            false,
                            {},
                            folder + QStringLiteral("/counts")});
            sizeOf.push_back(items);
        }
    for (const int items : {kSizes[1], kSizes[0]}) {
        jobs.push_back(
            {braskProgram(), {mapPath(items)}, true, environment, root + QStringLiteral("/start%1").arg(items)});
        sizeOf.push_back(items);
    }
    jobs.push_back({braskProgram(), {}, true, environment, root + QStringLiteral("/start")});
    jobs.push_back({benchProgram("brask_bench_floor_window"), {}, true, environment, root + QStringLiteral("/window")});
    std::fprintf(stderr, "counting the instructions in %zu callgrind runs\n", jobs.size());
    const auto counts = runCountJobs(jobs, valgrind);

    std::map<int, std::map<QString, long long>> bySize;
    for (size_t j = 0; j < sizeOf.size(); ++j)
        for (const auto &[key, count] : counts[j])
            bySize[sizeOf[j]][key] = count;
    std::printf("\nInstructions for %d items against %d (callgrind, on one processor; goal <= 12):\n", kSizes[1],
                kSizes[0]);
    auto rows = steps;
    rows.push_back({QString(), kStartWithMap});
    for (const auto &[key, step] : rows) {
        const long long a = bySize[kSizes[0]][key], b = bySize[kSizes[1]][key];
        if (a > 0 && b > 0) {
            const double r = double(b) / double(a);
            std::printf("  %-42s %13lld / %12lld = %6.2f: %s\n", step.c_str(), b, a, r, r <= 12 ? "met" : "MISSED");
        } else {
            std::printf("  %-42s not counted (the child run failed)\n", step.c_str());
        }
    }
    const size_t plain = jobs.size() - 2, window = jobs.size() - 1;
    const long long a = counts[plain].count(QString()) ? counts[plain].at(QString()) : 0;
    const long long b = counts[window].count(QString()) ? counts[window].at(QString()) : 0;
    if (a > 0 && b > 0)
        std::printf("  %-42s %13lld against %s %lld: %.2f (for information)\n", kStartWithoutMap, a, kWindowProcess, b,
                    double(a) / double(b));
}

void printMemory()
{
    std::printf("\nPeak rise of the resident memory while File > Open opens the map in a fresh process, against "
                "pugixml's load in a fresh process:\n");
    for (const int items : kSizes) {
        const long long brask =
            bench::childPeakKiB({QStringLiteral("--memory=open"), mapPath(items), QStringLiteral("--maps=") + g_maps});
        const long long bare = bench::childPeakKiB(
            {QStringLiteral("--memory=pugixml"), mapPath(items), QStringLiteral("--maps=") + g_maps});
        if (brask <= 0 || bare <= 0) {
            std::printf("  %d items: not measured\n", items);
            continue;
        }
        const double r = double(brask) / double(bare);
        std::printf("  %6d items: File > Open %lld MiB, pugixml load_file with the same flags %lld MiB = %.2f "
                    "(goal <= 1.3): %s\n",
                    items, brask / 1024, bare / 1024, r, r <= 1.3 ? "met" : "MISSED");
    }
}

void writeMaps()
{
    QDir().mkpath(g_maps);
    for (const int items : kSizes) {
        QFile file(mapPath(items));
        if (!file.open(QIODevice::WriteOnly) || file.write(benchgen::generate(items * 4 / 10, items * 6 / 10, 7)) < 0)
            std::fprintf(stderr, "cannot write %s\n", qPrintable(mapPath(items)));
    }
}

// The machine's load average over 1, 5 and 15 minutes.
QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.mid(0, 3).join(' ');
}

void keepToFirstProcessor()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one);
}

} // namespace

int main(int argc, char **argv)
{
    // --memory=<what> <map>, --instructions=<steps> <map> and
    // --one-processor are child runs of this program.
    const bench::Arguments arguments(argc, argv);
    const QString &childMode = arguments.childMode;
    const bool oneProcessor = arguments.others.contains(QLatin1String("--one-processor"));
    g_maps = arguments.maps;
    if (oneProcessor)
        keepToFirstProcessor();
    if (childMode.isEmpty())
        bench::keepHeapWarm();
    else if (childMode == QLatin1String("--instructions"))
        // As for every count: the open's helpers then work on its own thread.
        keepToFirstProcessor();

    const bench::PrivateHome home;
    g_home = &home;
    if (g_maps.isEmpty())
        g_maps = home.filePath(QStringLiteral("maps"));
    // The window is given no arguments: it would open the first as a map.
    int appArgc = 1;
    QApplication app(appArgc, argv);
    if (!bench::createBraskForms(home, g_dialogs)) {
        std::fprintf(stderr, "the main window could not be created\n");
        return 1;
    }
    Form1->show();
    untilIdle();

    int status = 0;
    if (childMode == QLatin1String("--memory")) {
        status = measureMemory(arguments.childWhat, arguments.childMap);
    } else if (childMode == QLatin1String("--instructions")) {
        status = countInstructions(arguments.childWhat, arguments.childMap);
    } else if (oneProcessor) {
        status = runTimed();
    } else {
        writeMaps();
        std::printf("Brask_6's main window on generated maps (40%% AIs, 60%% objects); load average %s\n",
                    loadAverage().constData());
        status = runTimed();
        std::printf("\nThe same kept to the first processor (load average %s):", loadAverage().constData());
        std::fflush(stdout);
        const QByteArray one = bench::runSelf({QStringLiteral("--one-processor"), QStringLiteral("--maps=") + g_maps});
        std::fwrite(one.constData(), 1, size_t(one.size()), stdout);
        printMemory();
        if (!arguments.skipInstructions)
            printInstructions();
        std::printf("\nLoad average at the end: %s\n", loadAverage().constData());
    }
    Form1->FModified = 0;
    DestroyBraskForms();
    Dialogs::setInstance(nullptr);
    return status;
}
