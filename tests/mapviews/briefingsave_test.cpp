/*
 * Saves briefings into temporary folders and checks what is on disk afterwards. briefing::save
 * goes through text, briefing file, script and names in that order, stops at the first failure and
 * reports it in a SaveFailure. The text and the briefing file change together or not at all. The
 * fixture supplies paths and a complete input, which the tests adjust before saving; the last test
 * checks how the paths are derived from a project file.
 */
#include "mapviews/briefingsave.h"

#include "core/helpers/readlimits.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker lets a test expect a missing file, which an empty array could not tell from an empty
// one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves put, not the calling
    // test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

rtf::Run run(const QString &text, quint32 color)
{
    rtf::CharFormat format = briefing::editorFormat();
    format.color = color;
    return {text, format};
}

class BriefingSave : public ::testing::Test {
protected:
    briefing::Files inFolder(const QString &folder) const
    {
        // In the order of the struct's members: briefing file, script, text, names, default text.
        // This is not the order in which save writes them.
        return {folder + "/map.bin", folder + "/map.zrc", folder + "/map.dat", folder + "/map.data",
                folder + "/briefing.def"};
    }

    briefing::SaveInput input() const
    {
        briefing::SaveInput in;
        in.missionName = QStringLiteral("Op");
        in.titleColor = 0xFF0000;
        in.text = {run(QStringLiteral("Go "), briefing::kSilver), run(QStringLiteral("now"), 0xFF0000)};
        in.aiNamesOn = true;
        in.aiNames = {{"A", "17", "a"}, {"B", "23", "b"}};
        return in;
    }

    // Declared before files, whose initialiser needs its path. The folder is deleted together with
    // the fixture.
    QTemporaryDir dir;
    briefing::Files files = inFolder(dir.path());
};

} // namespace

TEST_F(BriefingSave, WritesTextBriefingScriptAndNames)
{
    put(files.script, "x\nif never then\n\tssnname(5,TL1)\nendif");
    const briefing::SaveInput in = input();
    briefing::SaveFailure failure;
    ASSERT_TRUE(briefing::save(in, files, &failure)) << failure.message.toStdString();

    EXPECT_EQ(rtf::read(contents(files.text), briefing::editorFormat()), in.text);
    EXPECT_EQ(contents(files.briefingFile),
              briefing::briefingFile({"Op", 0xFF0000, in.text, briefing::kSilver, {"A", "B"}}));
    // Both new lines replace the one for id 5 inside the existing block, and the LF endings of the
    // old script become CR LF.
    EXPECT_EQ(contents(files.script), "x\r\nif never then\r\n\tssnname(17,TL1)\r\n\tssnname(23,TL2)\r\nendif\r\n");
    EXPECT_EQ(contents(files.names), "A;17;a\r\nB;23;b\r\n255\r\n");

    briefing::NamesFile back;
    ASSERT_TRUE(briefing::readNamesFile(files.names, back));
    EXPECT_EQ(back.names, in.aiNames);
    EXPECT_EQ(back.titleColor, 0xFF0000u);
}

TEST_F(BriefingSave, NewScriptGetsTheWholeBlock)
{
    ASSERT_TRUE(briefing::save(input(), files));
    // The block begins and ends with a blank line, hence the CR LF at the start and the doubled
    // one at the end.
    EXPECT_EQ(contents(files.script), "\r\nif never then\r\n\tssnname(17,TL1)\r\n\tssnname(23,TL2)\r\nendif\r\n\r\n");
}

TEST_F(BriefingSave, NamesOffWritesNoNamesAndLeavesTheScript)
{
    put(files.script, "ssnname(5,TL1)\n");
    briefing::SaveInput in = input();
    in.aiNamesOn = false;
    in.titleColor = briefing::kSilver;
    ASSERT_TRUE(briefing::save(in, files));
    // The bare LF shows that the script was not rewritten, since a rewrite ends its lines with CR
    // LF.
    EXPECT_EQ(contents(files.script), "ssnname(5,TL1)\n");
    // The names file is written even without names, because it also holds the title colour.
    EXPECT_EQ(contents(files.names), "12632256\r\n");
    EXPECT_EQ(contents(files.briefingFile),
              briefing::briefingFile({"Op", briefing::kSilver, in.text, briefing::kSilver, {}}));
}

TEST_F(BriefingSave, EmptyEditorIsSavedAsOneBlank)
{
    briefing::SaveInput in = input();
    in.text = {run(QString(), 0xFF0000)};
    ASSERT_TRUE(briefing::save(in, files));
    // The blank takes the editor's format, so the red of the empty run is gone.
    EXPECT_EQ(rtf::read(contents(files.text), briefing::editorFormat()),
              rtf::RichText({{" ", briefing::editorFormat()}}));
    // Title, text and two names make four entries, which puts the strings at 80. The tagged title
    // takes 17 bytes and the blank 2. The length 19 is passed because the literal has NULs inside.
    EXPECT_EQ(contents(files.briefingFile).mid(16 + 4 * 16, 17 + 2), QByteArray("<cFF0000>Op<-co>\0 \0", 19));
}

TEST_F(BriefingSave, FailureNamesTheFileAndWritesNothingAfterIt)
{
    const QString missing = dir.path() + "/missing";
    // written counts the files, in saving order, that have new contents when the save stops. The
    // pointer to member lets one loop break a different path each time.
    const struct {
        const char *which;
        QString briefing::Files::*file;
        int written;
    } cases[] = {
        {"text", &briefing::Files::text, 0},
        {"briefing file", &briefing::Files::briefingFile, 0}, // the text changes only with it
        {"script", &briefing::Files::script, 2},
        {"names", &briefing::Files::names, 3},
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        briefing::Files target = inFolder(folder.path());
        // The folder is not created, so a file in it cannot be opened for writing.
        const QString failing = missing + "/" + QFileInfo(target.*c.file).fileName();
        target.*c.file = failing;
        const QString order[] = {target.text, target.briefingFile, target.script, target.names};
        // With "old" in the other files, a changed one shows that save got that far.
        for (const QString &path : order)
            if (path != failing)
                put(path, "old");

        briefing::SaveFailure failure;
        EXPECT_FALSE(briefing::save(input(), target, &failure)) << c.which;
        EXPECT_EQ(failure.file, failing) << c.which;
        EXPECT_TRUE(failure.message.contains(QDir::toNativeSeparators(failing))) << failure.message.toStdString();
        for (int i = 0; i < 4; ++i) {
            if (order[i] == failing)
                continue;
            // In the script case, for example, text and briefing file (0 and 1) are new, while
            // names (3) is still "old".
            EXPECT_EQ(contents(order[i]) != "old", i < c.written) << c.which << " file " << i;
        }
    }
}

// A script above the size limit is not read for its AI name block: the save
// stops there, names it and its size, and leaves it as it is.
TEST_F(BriefingSave, ScriptAboveTheSizeLimitIsRefused)
{
    {
        // The block closes the file before save opens it. One byte over the limit is the smallest
        // size to be refused.
        QFile script(files.script);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly) && script.resize(readlimits::MaxScriptBytes + 1));
    }
    briefing::SaveFailure failure;
    EXPECT_FALSE(briefing::save(input(), files, &failure));
    EXPECT_EQ(failure.file, files.script);
    EXPECT_EQ(failure.message.toStdString(), readlimits::scriptRefusal(files.script).toStdString());
    EXPECT_EQ(QFileInfo(files.script).size(), readlimits::MaxScriptBytes + 1);
    // Names come after the script, so they are not reached.
    EXPECT_FALSE(QFileInfo::exists(files.names));
}

TEST_F(BriefingSave, TextAndBriefingFileAreWrittenTogetherOrNotAtAll)
{
    // A disk that fills up at the text file or at the briefing file after it,
    // over an old text file and over none.
    const qint64 textSize = rtf::write(input().text).size();
    // With no room the text itself fails. With room for exactly its RTF bytes the text fits, and
    // the briefing file fails at its first byte.
    const struct {
        qint64 room;
        QString briefing::Files::*failing;
    } faults[] = {{0, &briefing::Files::text}, {textSize, &briefing::Files::briefingFile}};
    for (const auto &f : faults) {
        for (const bool oldText : {true, false}) {
            SCOPED_TRACE(testing::Message() << "room " << f.room << (oldText ? ", old text" : ", no text"));
            QTemporaryDir folder;
            const briefing::Files target = inFolder(folder.path());
            put(target.briefingFile, "old bin");
            if (oldText)
                put(target.text, "old dat");
            briefing::SaveFailure failure;
            {
                // The block confines the fault to the save, after the old files were put in place
                // and before the results are checked.
                textfile::testing::WriteFault full(f.room);
                EXPECT_FALSE(briefing::save(input(), target, &failure));
            }
            EXPECT_EQ(failure.file, target.*f.failing);
            EXPECT_EQ(contents(target.briefingFile), "old bin");
            EXPECT_EQ(contents(target.text), oldText ? "old dat" : "<missing>");
            QStringList left{"map.bin"};
            if (oldText)
                left.append("map.dat");
            // Hidden files are listed too, so a leftover temporary file would show. Script and
            // names must be absent as well.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
        }
    }
}

TEST(BriefingFiles, SideFilesOfTheProjectAndBinFilesByBaseName)
{
    QTemporaryDir dir;
    // These folders are process-wide and have to be set before the bin folder is asked for.
    paths::setProgramFolder(dir.path());
    paths::setDataFolder(dir.path());
    QDir().mkpath(paths::binFolder());
    put(paths::binFolder() + "/MAP.DAT", "x");

    // The dot in the folder a.b must not be taken for the start of the extension.
    const briefing::Files f = briefing::files("/maps/a.b/map.ktv", "map");
    EXPECT_EQ(f.briefingFile, "/maps/a.b/map.bin");
    EXPECT_EQ(f.script, "/maps/a.b/map.zrc");
    // An existing file is found despite its upper case and keeps its spelling. There is no names
    // file yet, so that path uses the base name as given.
    EXPECT_EQ(f.text, paths::binFolder() + "/MAP.DAT");
    EXPECT_EQ(f.names, paths::binFolder() + "/map.data");
    EXPECT_EQ(f.defaultText, paths::dataFolder() + "/briefing.def");
    // Cleared so that later tests do not see a folder that is deleted with dir.
    paths::setProgramFolder({});
    paths::setDataFolder({});
}
