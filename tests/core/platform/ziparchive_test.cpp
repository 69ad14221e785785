/*
 * Tests ZipArchive against real archive files in a temporary folder. Archives come either from
 * ZipArchive itself or straight from libzip, which can store member names such as
 * "../../escape.wav". The write tests follow one path: open in a mode, add or remove members,
 * commit, then check the outcome through a fresh object, so that it comes from the file on disk
 * and not from state kept in memory. Other tests cover name reduction, lookup, extraction, damaged
 * data and failures that must leave the archive's bytes unchanged.
 */
#include "core/platform/ziparchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

namespace {

// Each test gets its own fixture object and so its own temporary folder, which QTemporaryDir
// removes with its contents at the end. Fixed names such as pack.zip therefore cannot clash
// between tests.
class ZipArchiveTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // Opening with WriteOnly truncates, so a second call with the same name replaces the content.
    // The QFile is closed on return, which flushes the bytes before the caller reads the file by
    // the returned full path.
    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A file that cannot be opened gives the same empty array as an empty file, so comparisons
    // against non-empty content also prove that the file is there.
    static QByteArray readFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // An archive written by libzip itself, so member names can be anything
    // an outside tool might store. Members are stored uncompressed.
    QString rawArchive(const QString &name, const QList<std::pair<QByteArray, QByteArray>> &members) const
    {
        const QString file = path(name);
        int code = 0;
        zip_t *za = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        EXPECT_NE(za, nullptr);
        for (const auto &[member, content] : members) {
            // libzip keeps the buffer until zip_close: copy it. An empty
            // member has no buffer: libzip would never free one.
            void *data = content.isEmpty() ? nullptr : malloc(size_t(content.size()));
            if (data)
                memcpy(data, content.constData(), size_t(content.size()));
            // The last argument hands the malloc'ed copy to libzip, which frees it with the
            // source. For an empty member it is 0, matching the null buffer.
            zip_source_t *source = zip_source_buffer(za, data, zip_uint64_t(content.size()), data ? 1 : 0);
            // Without the overwrite flag libzip refuses a name that is already in the archive, so
            // the members of one list need different names.
            const zip_int64_t index = zip_file_add(za, member.constData(), source, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(index, 0) << member.constData();
            // Storing keeps the content byte for byte in the file, which lets the checksum test
            // find its text there and change it in place.
            zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        // libzip writes the archive at this point; before it, the members exist only as pending
        // changes.
        EXPECT_EQ(zip_close(za), 0);
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(ZipArchiveTest, AddedFilesAreDeflatedUnderTheirFileNameAndReadBack)
{
    const QByteArray text = QByteArray("line of a map\r\n").repeated(200);
    const QString source = writeFile(QStringLiteral("map.ktv"), text);
    writeFile(QStringLiteral("map.bin"), "\x01\x02");
    const QString archivePath = path(QStringLiteral("out/map.zip"));
    QDir().mkpath(path(QStringLiteral("out")));

    ZipArchive archive;
    QString error;
    ASSERT_TRUE(archive.open(archivePath, ZipArchive::Mode::CreateOrUpdate, &error)) << error.toStdString();
    // Only the first file is given the read-only attribute. The second takes the default, so the
    // marks can be checked both set and unset further down.
    ASSERT_TRUE(archive.addFile(source, &error, ZipArchive::Attributes::ReadOnly)) << error.toStdString();
    ASSERT_TRUE(archive.addFile(path(QStringLiteral("map.bin")), &error)) << error.toStdString();
    ASSERT_TRUE(archive.commit(&error)) << error.toStdString();

    ZipArchive again;
    ASSERT_TRUE(again.open(archivePath, ZipArchive::Mode::ReadOnly, &error));
    // The names come back in the order of adding and without the folder of the source path.
    EXPECT_EQ(again.memberNames(), (QStringList{QStringLiteral("map.ktv"), QStringLiteral("map.bin")}));
    QByteArray out;
    ASSERT_TRUE(again.read(QStringLiteral("map.ktv"), out, &error));
    EXPECT_EQ(out, text);
    again.close();

    // What another tool sees: deflate, and the read-only marks in both halves.
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(za, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    // The text is 15 bytes repeated 200 times, 3000 in all, so the compressed size has to stay
    // below 300.
    EXPECT_LT(st.comp_size, st.size / 10);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(za, 0, 0, &opsys, &attributes), 0);
    EXPECT_EQ(opsys, ZIP_OPSYS_UNIX);
    // The upper 16 bits hold the Unix mode. Masking with 07777 leaves the permission bits, here
    // read for all and write for none, while the file type is checked separately.
    EXPECT_EQ((attributes >> 16) & 07777, 0444u);
    EXPECT_TRUE((attributes >> 16) & S_IFREG);
    EXPECT_EQ(attributes & 0x01, 0x01u); // DOS read-only
    ASSERT_EQ(zip_file_get_external_attributes(za, 1, 0, &opsys, &attributes), 0);
    EXPECT_EQ(attributes & 0x01, 0u);
    zip_close(za);
}

TEST_F(ZipArchiveTest, AddingAgainReplacesTheMemberOfThatName)
{
    const QString archivePath = path(QStringLiteral("pack.zip"));
    for (const QByteArray &content : {QByteArray("first"), QByteArray("second")}) {
        // Both passes use one file name, so the first commit creates the archive and the second
        // finds a member a.wav already in it.
        const QString source = writeFile(QStringLiteral("a.wav"), content);
        ZipArchive archive;
        ASSERT_TRUE(archive.open(archivePath, ZipArchive::Mode::CreateOrUpdate));
        ASSERT_TRUE(archive.addFile(source));
        ASSERT_TRUE(archive.commit());
    }
    ZipArchive archive;
    ASSERT_TRUE(archive.open(archivePath, ZipArchive::Mode::ReadOnly));
    EXPECT_EQ(archive.memberNames(), QStringList{QStringLiteral("a.wav")});
    QByteArray out;
    ASSERT_TRUE(archive.read(QStringLiteral("a.wav"), out));
    EXPECT_EQ(out, "second");
}

TEST(ZipArchiveNames, SafeFileNameIsTheLastComponentOrNothing)
{
    const struct {
        const char *member, *expected;
    } cases[] = {
        {"boom.wav", "boom.wav"},
        {"sounds/boom.wav", "boom.wav"},
        {"sounds\\boom.wav", "boom.wav"},
        {"../../boom.wav", "boom.wav"},
        {"/etc/passwd", "passwd"},
        {"sounds/", ""},
        {"..", ""},
        {".", ""},
        {"a/..", ""},
        {"", ""},
        {"..\\", ""},
        {"...", "..."},
    };
    // Both slash kinds separate components, and "." and ".." count as no name at all. "..." is an
    // ordinary file name and stays.
    for (const auto &c : cases)
        EXPECT_EQ(ZipArchive::safeFileName(QString::fromUtf8(c.member)), QString::fromUtf8(c.expected)) << c.member;
}

TEST_F(ZipArchiveTest, FindsAMemberByFileNameWhateverFolderItCarries)
{
    const QString file =
        rawArchive(QStringLiteral("pack.zip"),
                   {{"sounds/BOOM.wav", "1"}, {"other/boom.wav", "2"}, {"sounds/", ""}, {"x/shot.wav", "3"}});
    ZipArchive archive;
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::ReadOnly));
    // Without regard to case, sounds/BOOM.wav also fits and comes earlier in the archive, so order
    // alone would give the wrong answer.
    EXPECT_EQ(archive.findMember(QStringLiteral("boom.wav")), QStringLiteral("other/boom.wav")); // exact first
    EXPECT_EQ(archive.findMember(QStringLiteral("Shot.WAV")), QStringLiteral("x/shot.wav"));
    EXPECT_EQ(archive.findMember(QStringLiteral("Shot.WAV"), Qt::CaseSensitive), QString());
    // The folder entry "sounds/" has an empty file name. An empty search must not match it.
    EXPECT_EQ(archive.findMember(QString()), QString());
    EXPECT_EQ(archive.findMember(QStringLiteral("sounds")), QString());
}

TEST_F(ZipArchiveTest, ExtractWritesOnlyIntoTheChosenFolder)
{
    const QString file =
        rawArchive(QStringLiteral("pack.zip"),
                   {{"../../escape.wav", "out"}, {"deep/inside/a.wav", "a"}, {"..", "dots"}, {"linked.wav", "new"}});
    const QString target = path(QStringLiteral("target"));
    QDir().mkpath(target);
    // A link in the folder under a member's name is replaced, not written through.
    const QString outside = writeFile(QStringLiteral("outside.txt"), "keep");
    ASSERT_TRUE(QFile::link(outside, QDir(target).filePath(QStringLiteral("linked.wav"))));

    ZipArchive archive;
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::ReadOnly));
    QString error, written;
    // Followed literally from the target folder, this name would land beside the temporary folder,
    // two levels up. The last check of the test looks at exactly that place.
    ASSERT_TRUE(archive.extract(QStringLiteral("../../escape.wav"), target, &error, &written)) << error.toStdString();
    EXPECT_EQ(written, QDir(target).filePath(QStringLiteral("escape.wav")));
    ASSERT_TRUE(archive.extract(QStringLiteral("deep/inside/a.wav"), target, &error));
    EXPECT_FALSE(archive.extract(QStringLiteral(".."), target, &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(archive.extract(QStringLiteral("linked.wav"), target, &error));

    // The System filter also lists entries such as broken links, so a leftover link could not go
    // unnoticed. No file appears for the member "..", whose extraction failed.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("a.wav"), QStringLiteral("escape.wav"), QStringLiteral("linked.wav")}));
    EXPECT_FALSE(QFileInfo(QDir(target).filePath(QStringLiteral("linked.wav"))).isSymLink());
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("linked.wav"))), "new");
    EXPECT_EQ(readFile(outside), "keep");
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).absoluteFilePath(QStringLiteral("../escape.wav"))));
}

TEST_F(ZipArchiveTest, AWrongChecksumStillReadsTheStoredData)
{
    const QByteArray content("RIFF----WAVEdata of a sound");
    const QString file = rawArchive(QStringLiteral("pack.zip"), {{"s.wav", content}});
    QByteArray bytes = readFile(file);
    // The member name is lower case, so the first "WAVE" is in the stored content. The assertion
    // below stops the test if the text is not found, as indexOf then gives -1.
    const qsizetype at = bytes.indexOf("WAVE");
    ASSERT_GT(at, 0);
    bytes[at] = 'X'; // stored data changed behind the checksum's back
    writeFile(QStringLiteral("pack.zip"), bytes);

    ZipArchive archive;
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::ReadOnly));
    QByteArray out;
    QString error;
    ASSERT_TRUE(archive.read(QStringLiteral("s.wav"), out, &error)) << error.toStdString();
    EXPECT_EQ(out, QByteArray("RIFF----XAVEdata of a sound"));
}

TEST_F(ZipArchiveTest, DeletingTheLastMemberLeavesAnEmptyArchive)
{
    const QString file = rawArchive(QStringLiteral("add1.pack"), {{"a.wav", "a"}, {"b.wav", "b"}});
    ZipArchive archive;
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::Update));
    ASSERT_TRUE(archive.remove(QStringLiteral("a.wav")));
    // The removal shows in the object's own list before any commit.
    EXPECT_EQ(archive.memberNames(), QStringList{QStringLiteral("b.wav")});
    ASSERT_TRUE(archive.remove(QStringLiteral("b.wav")));
    EXPECT_FALSE(archive.remove(QStringLiteral("c.wav")));
    QString error;
    ASSERT_TRUE(archive.commit(&error)) << error.toStdString();

    // By default libzip deletes an archive file that loses its last member, so the file's
    // existence is checked apart from the commit's success.
    ASSERT_TRUE(QFileInfo::exists(file));
    ZipArchive again;
    ASSERT_TRUE(again.open(file, ZipArchive::Mode::Update, &error)) << error.toStdString();
    EXPECT_TRUE(again.memberNames().isEmpty());
}

TEST_F(ZipArchiveTest, FailuresAreReportedAndLeaveTheArchiveAsItWas)
{
    ZipArchive archive;
    QString error;
    EXPECT_FALSE(archive.open(path(QStringLiteral("missing.zip")), ZipArchive::Mode::ReadOnly, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.zip"))) << error.toStdString();
    const QString junk = writeFile(QStringLiteral("junk.zip"), "this is no archive at all, only text");
    EXPECT_FALSE(archive.open(junk, ZipArchive::Mode::Update, &error));
    // The bytes begin with the signature of a zip end record but stop far short of its 22 bytes,
    // so recognising the signature alone is not enough.
    EXPECT_FALSE(archive.openBytes("PK\x05\x06 short", &error));

    const QString file = rawArchive(QStringLiteral("pack.zip"), {{"a.wav", "a"}});
    const QByteArray before = readFile(file);
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::Update));
    EXPECT_FALSE(archive.addFile(path(QStringLiteral("nowhere.wav")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nowhere.wav"))) << error.toStdString();
    // A source that vanishes before the commit makes the commit fail.
    const QString source = writeFile(QStringLiteral("b.wav"), "b");
    ASSERT_TRUE(archive.addFile(source, &error));
    QFile::remove(source);
    // Clearing the text first makes sure that the message checked below comes from the commit and
    // not from the failed addFile.
    error.clear();
    EXPECT_FALSE(archive.commit(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(archive.isOpen());
    EXPECT_EQ(readFile(file), before);

    // A read-only archive is never written.
    ASSERT_TRUE(archive.open(file, ZipArchive::Mode::ReadOnly));
    EXPECT_FALSE(archive.remove(QStringLiteral("a.wav")));
    // With nothing pending, since the removal was refused, commit counts as a success and leaves
    // the file's bytes alone.
    EXPECT_TRUE(archive.commit());
    EXPECT_EQ(readFile(file), before);
}

} // namespace
