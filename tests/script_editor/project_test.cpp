// Quillet's project beside the script: loading it or the hand-over copy,
// the parse error's messages, reloading on a changed file, and the insert
// menus with their continuation levels.
#include "quilletfixture.h"

#include "core/helpers/readlimits.h"
#include "core/platform/fileage.h"

#include <QMenu>

using namespace quillet;

namespace {

// A project with the given AIs and groups, items of the other kinds, and
// extra lines before the end.
QByteArray project(int ais, int groups, const QByteArray &extra = {})
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<MORL_PROJECT>\r\n"
                      "\t<MISSION_NAME>Dawn</MISSION_NAME>\r\n\t<DESIGNER_NAME>Ann</DESIGNER_NAME>\r\n";
    for (int i = 0; i < ais; ++i)
        text += "\t<AI>\r\n\t\t<ID>" + QByteArray::number(100 + i) + "</ID>\r\n\t\t<NAME>ai" + QByteArray::number(i)
                + "</NAME>\r\n\t</AI>\r\n";
    text += "\t<DYNAMIC><ID>20</ID><NAME>Gun</NAME><TYPE_ID>1419</TYPE_ID></DYNAMIC>\r\n"
            "\t<DYNAMIC><ID>21</ID><NAME>Crate</NAME><TYPE_ID>1420</TYPE_ID></DYNAMIC>\r\n"
            "\t<DYNAMIC><ID>22</ID><NAME>Odd</NAME><TYPE_ID> 1419</TYPE_ID></DYNAMIC>\r\n"
            "\t<WAYPOINT_LIST><ID>30</ID><NAME>Route</NAME></WAYPOINT_LIST>\r\n";
    for (int i = 0; i < groups; ++i)
        text +=
            "\t<GROUP><ID>" + QByteArray::number(i) + "</ID><NAME>Team" + QByteArray::number(i) + "</NAME></GROUP>\r\n";
    return text + extra + "</MORL_PROJECT>\r\n";
}

QMenu *submenu(const QMenu *menu, const QString &title)
{
    for (QAction *entry : menu->actions())
        if (entry->menu() && entry->text() == title)
            return entry->menu();
    return nullptr;
}

QStringList captions(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts << entry->text();
    return texts;
}

// Opens a "more" level as the menu does.
QMenu *openMore(QMenu *menu)
{
    QMenu *more = submenu(menu, QStringLiteral("more"));
    if (more)
        emit more->aboutToShow();
    return more;
}

} // namespace

class ProjectTest : public QuilletTest {
protected:
    void SetUp() override
    {
        QuilletTest::SetUp();
        m_oldTemp = qgetenv("TMPDIR");
        QDir().mkpath(path(QStringLiteral("tmp/brask-1")));
        qputenv("TMPDIR", path(QStringLiteral("tmp")).toLocal8Bit());
    }
    void TearDown() override
    {
        QuilletTest::TearDown();
        qputenv("TMPDIR", m_oldTemp);
    }

    QMenu *menu(const char *name) const { return form()->findChild<QMenu *>(QLatin1String(name)); }

    // Gives a file a new modification time, as a save by another program does.
    void touch(const QString &file, int secondsLater)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QFileInfo(file).lastModified().addSecs(secondsLater), QFileDevice::FileModificationTime));
    }

    QString script = path(QStringLiteral("maps/m1.zrc"));
    QString ktv = path(QStringLiteral("maps/m1.ktv"));

private:
    QByteArray m_oldTemp;
};

TEST_F(ProjectTest, MenusCaptionAndLimitFromTheWindowHeight)
{
    write(QStringLiteral("maps/m1.zrc"), "kill()\r\n");
    write(QStringLiteral("maps/m1.ktv"), project(30, 2));
    start({script});
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("  Quillet  v1.2.3.0   Freeware for map makers          Dawn"));
    EXPECT_EQ(form()->FMissionName, QStringLiteral("Dawn"));
    EXPECT_EQ(form()->FDesignerName, QStringLiteral("Ann"));
    EXPECT_EQ(form()->FFileAge, FileAgeText(ktv));
    const struct {
        const char *name, *title;
        int image;
    } tops[] = {
        {"AIs1", "AI (30)", 14},         {"Vehicle1", "VEHICLE", -1},    {"EmplWeapon1", "Empl.Weapon (1)", 14},
        {"Dynamic1", "DYNAMIC (3)", 14}, {"Static1", "STATIC", -1},      {"LFP1", "LFP", -1},
        {"Marker1", "MARKER", -1},       {"WPList1", "WP_LIST (1)", 15}, {"Group1", "GROUP (2)", 15},
    };
    for (const auto &t : tops) {
        EXPECT_EQ(menu(t.name)->title(), QString::fromLatin1(t.title)) << t.name;
        EXPECT_EQ(menu(t.name)->property("imageIndex").toInt(), t.image) << t.name;
        EXPECT_EQ(menu(t.name)->icon().isNull(), t.image < 0) << t.name;
    }
    EXPECT_EQ(captions(menu("EmplWeapon1")), QStringList({QStringLiteral("20  Gun")}));
    EXPECT_EQ(captions(menu("Dynamic1")),
              QStringList({QStringLiteral("20  Gun"), QStringLiteral("21  Crate"), QStringLiteral("22  Odd")}));

    // A window 700 high takes 26 entries a level; the other 4 are in "more".
    form()->resize(900, 700);
    touch(ktv, 10);
    form()->ApplicationEvents1Activate();
    EXPECT_EQ(alerts.texts.last(), QStringLiteral("KTV File has changed !!!\r\n\r\nReload Data !"));
    QStringList level = captions(menu("AIs1"));
    ASSERT_EQ(level.size(), 27);
    EXPECT_EQ(level.first(), QStringLiteral("100  ai0"));
    EXPECT_EQ(level.at(25), QStringLiteral("125  ai25"));
    EXPECT_EQ(level.last(), QStringLiteral("more"));
    EXPECT_EQ(captions(openMore(menu("AIs1"))),
              QStringList({QStringLiteral("126  ai26"), QStringLiteral("127  ai27"), QStringLiteral("128  ai28"),
                           QStringLiteral("129  ai29")}));

    // A low window: 240 div 25 - 2 is below 8, so 31 a level.
    form()->resize(900, 240);
    touch(ktv, 20);
    form()->ApplicationEvents1Activate();
    EXPECT_EQ(menu("AIs1")->actions().size(), 30);
    EXPECT_EQ(submenu(menu("AIs1"), QStringLiteral("more")), nullptr);

    // Nothing changed: nothing happens.
    alerts.texts.clear();
    form()->ApplicationEvents1Activate();
    EXPECT_TRUE(alerts.texts.isEmpty());
}

TEST_F(ProjectTest, InsertingIdsAndGroupNumbers)
{
    write(QStringLiteral("maps/m1.zrc"), "kill()\r\ngloop(x)\r\n");
    write(QStringLiteral("maps/m1.ktv"), project(1, 40, "\t<AI><NAME>no id</NAME></AI>\r\n"));
    TForm1 *f = start({script});
    f->resize(900, 250); // 8 entries a level
    touch(ktv, 10);
    f->ApplicationEvents1Activate();

    memo()->selectRange(0, 0, 0, 5); // a selection stays, the ID goes to the cursor
    menu("AIs1")->actions().at(0)->trigger();
    EXPECT_EQ(memo()->line(0), QStringLiteral("kill(100)"));
    EXPECT_EQ(memo()->CurX(), 8);
    menu("AIs1")->actions().at(1)->trigger(); // an item without ID inserts nothing
    EXPECT_EQ(memo()->line(0), QStringLiteral("kill(100)"));

    // The third group inserts 5; one two levels down its place among all
    // groups + 3; on a "gloop" line its name.
    memo()->setCursor(0, 0);
    menu("Group1")->actions().at(2)->trigger();
    EXPECT_EQ(memo()->line(0), QStringLiteral("5kill(100)"));
    QMenu *more = openMore(openMore(menu("Group1")));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->actions().first()->text(), QStringLiteral("Team16"));
    more->actions().first()->trigger();
    EXPECT_EQ(memo()->line(0), QStringLiteral("519kill(100)"));
    memo()->setCursor(1, 6);
    more->actions().first()->trigger();
    EXPECT_EQ(memo()->line(1), QStringLiteral("gloop(Team16x)"));

    // Every group counts, those in "more" levels too, and "more" is no group.
    EXPECT_EQ(f->groupNames().size(), 40);
    EXPECT_FALSE(f->groupNames().contains(QStringLiteral("more")));
    const QStringList offered = f->MemoBeforeAutoCompletion();
    EXPECT_EQ(offered.first(), QStringLiteral("GROUP Team39"));
    EXPECT_EQ(offered.at(39), QStringLiteral("GROUP Team0"));
    EXPECT_FALSE(offered.contains(QStringLiteral("GROUP more")));
}

TEST_F(ProjectTest, HandOverFileIsReadOnceAndDeletedOnlyFromTheTemporaryFolder)
{
    write(QStringLiteral("maps/m1.zrc"), "x\r\n");
    write(QStringLiteral("maps/m1.ktv"), project(1, 0));
    const QByteArray handed = project(2, 0);
    struct Case {
        QString handOver;
        bool exists, deleted;
    } cases[] = {
        {path(QStringLiteral("tmp/brask-1/QL.DA~")), true, true},
        {path(QStringLiteral("elsewhere/QL.DA~")), true, false},
        {path(QStringLiteral("tmp/brask-1/project.ktv")), true, false},
        {path(QStringLiteral("tmp/gone/QL.DA~")), false, false},
    };
    for (const Case &c : cases) {
        if (c.exists)
            write(c.handOver.mid(path(QString()).size()), handed);
        TForm1 *f = start({script, QStringLiteral("/games/g"), QStringLiteral("M"), c.handOver});
        EXPECT_TRUE(f->FHandOverPath.isEmpty());
        // A missing hand-over file gives way to the project beside the script.
        EXPECT_EQ(menu("AIs1")->title(), c.exists ? QStringLiteral("AI (2)") : QStringLiteral("AI (1)"))
            << c.handOver.toStdString();
        EXPECT_EQ(QFileInfo::exists(c.handOver), c.exists && !c.deleted) << c.handOver.toStdString();
        EXPECT_TRUE(dialogs.calls().isEmpty());
        // The next reload reads the project file.
        touch(ktv, 10);
        f->ApplicationEvents1Activate();
        EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("AI (1)"));
    }
}

// A project beside the script above the size limit is refused with its name
// and size; the script is shown and the start goes on.
TEST_F(ProjectTest, AProjectAboveTheSizeLimitIsRefused)
{
    write(QStringLiteral("maps/m1.zrc"), "x\r\n");
    {
        QFile file(ktv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(readlimits::MaxProjectBytes + 1));
    }
    dialogs.answerShowMessage();
    TForm1 *f = start({script});
    EXPECT_EQ(dialogs.messages(), QStringList{readlimits::projectRefusal(ktv)});
    EXPECT_EQ(memo()->lines(), QStringList{QStringLiteral("x")});
    EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("NONE"));
    EXPECT_EQ(f->statusPanel(3), QStringLiteral("Lines: 1"));
}

TEST_F(ProjectTest, ParseErrorIsReportedAtEveryActivationUntilFixed)
{
    write(QStringLiteral("maps/m1.zrc"), "x\r\n");
    write(QStringLiteral("maps/m1.ktv"), "<MORL_PROJECT>\r\n<AI><ID>1</ID>\r\n</MORL_PROJECT>\r\n");
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    TForm1 *f = start({script});
    ASSERT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(dialogs.calls()[0].text,
              QStringLiteral("there is a error in your ktv-file !\r\nso you can't get any SSN information !\r\n\r\n"
                             "check the next message to fix it !\r\nyou get the line and there where are the last dot, "
                             "is the invalid character !    "));
    EXPECT_EQ(dialogs.calls()[0].caption, QStringLiteral("  ktv - File   ERROR !!    "));
    EXPECT_EQ(dialogs.calls()[0].icon, dlg::Icon::Warning);
    EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("line 3"))) << dialogs.calls()[1].text.toStdString();
    EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("NONE"));
    EXPECT_TRUE(f->FFileAge.isEmpty());
    EXPECT_EQ(f->statusPanel(3), QStringLiteral("Lines: 1")); // the start-up went on

    dialogs.clear();
    dialogs.answerMessageBox(dlg::Ok);
    dialogs.answerShowMessage();
    f->ApplicationEvents1Activate();
    EXPECT_EQ(dialogs.calls().size(), 2);
    EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("NONE"));

    write(QStringLiteral("maps/m1.ktv"), project(3, 0));
    dialogs.clear();
    f->ApplicationEvents1Activate();
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("AI (3)"));
    EXPECT_EQ(f->FFileAge, FileAgeText(ktv));

    // A project that disappears leaves the menus as they are.
    QFile::remove(ktv);
    f->ApplicationEvents1Activate();
    EXPECT_EQ(menu("AIs1")->title(), QStringLiteral("AI (3)"));
}
