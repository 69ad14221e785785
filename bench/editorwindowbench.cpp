// The built-in editor window on scripts of 2,000 and 20,000 lines: the show
// with its colouring of the whole text must grow linearly (at most 12 times
// the instructions, counted by callgrind when valgrind is installed, the time
// ratio beside it); a typed key recolours only the caret's line, so it costs
// about the same on both.
#include "bench/benchproject.h"
#include "bench/casemain.h"
#include "bench/projectgenerator.h"
#include "bench/quietdialogs.h"
#include "scripts/scriptfiles.h"
#include "scripts/tform_quillet.h"
#include "scripts/zrcmemo.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <memory>

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;

// One window per size, shown on its script once.
struct Editor {
    bench::BenchProject project;
    TForm_QUILLET window{project};
    QString text;
    explicit Editor(int lines) : text(benchgen::scriptText(lines))
    {
        project.path = QStringLiteral("/nowhere/river.ktv");
        project.fileName = QStringLiteral("river.ktv");
        project.baseName = QStringLiteral("river");
        project.mission = QStringLiteral("River");
        window.ShowEditor(text, scripts::zrcFileSetting(QStringLiteral("/nowhere/river.zrc")));
        window.FormShow();
    }
};

// The windows go before the application does.
std::map<int, std::unique_ptr<Editor>> &editors()
{
    static std::map<int, std::unique_ptr<Editor>> all;
    return all;
}

Editor &editor(int lines)
{
    auto &slot = editors()[lines];
    if (!slot)
        slot = std::make_unique<Editor>(lines);
    return *slot;
}

// The caller's fill and the show's colouring of the whole text.
qsizetype runShow(int lines)
{
    Editor &e = editor(lines);
    e.window.ShowEditor(e.text, scripts::zrcFileSetting(QStringLiteral("/nowhere/river.zrc")));
    e.window.FormShow();
    return e.window.RichEdit1->length();
}

// One key typed in the middle of the text, as the control gets it.
qsizetype runTyping(int lines)
{
    ZrcMemo *memo = editor(lines).window.RichEdit1;
    memo->select({memo->lineStart(lines / 2) + 1, 0});
    memo->forgetMoves();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(memo, &press);
    return memo->length();
}

bench::QuietDialogs quiet;

} // namespace

const bench::Suite &bench::suite()
{
    static const Suite suite{
        .cases = {{"Show", kSmall, kLarge, runShow}, {"Typing", kSmall, kLarge, runTyping}},
        .start =
            [] {
                Dialogs::setInstance(&quiet);
                return true;
            },
        .finish =
            [] {
                editors().clear();
                Dialogs::setInstance(nullptr);
            },
    };
    return suite;
}
