// Brask_6 as the program that opens .ktv files: the registry values and the
// desktop's files for the current user.
#include "fixture.h"

#include "core/platform/fileassociation.h"

#include <QAction>
#include <QStandardPaths>
#include <stdexcept>

namespace {

// Points XDG_DATA_HOME and XDG_CONFIG_HOME into the test's temporary root, so the command under
// test writes its files there and not into the real user's folders. Both variables belong to the
// whole process, so a test that left them changed would affect those that run after it.
class Association : public BraskForms {
protected:
    void SetUp() override
    {
        BraskForms::SetUp();
        // An unset variable reads as an empty array and is put back as an empty one, which the XDG
        // base directory rules treat like unset.
        oldData = qgetenv("XDG_DATA_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", root.filePath("xdg data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath("xdg config").toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        BraskForms::TearDown();
    }
    QByteArray oldData, oldConfig;
};

TEST_F(Association, RegistryValuesAndDesktopFiles)
{
    createForms();
    const QString exe = programDir + "/Brask_6"; // the program folder holds blanks
    // The list starts with an older default for .ktv between entries for other types, so the later
    // comparison shows that this one line is replaced and the rest kept.
    writeAll(root.filePath("xdg config/mimeapps.list"),
             "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
             "text/html=browser.desktop\napplication/x-ktv=old.desktop\n");

    // The second run meets its own results from the first and must leave the same state, without a
    // second application/x-ktv line.
    for (int run = 0; run < 2; ++run) {
        Form1->RegisterBraskasdefaultKTVEditor1->trigger();
        EXPECT_EQ(registry::readString("HKEY_CLASSES_ROOT\\.ktv", ""), QStringLiteral("Brask"));
        EXPECT_EQ(registry::readString("HKEY_CLASSES_ROOT\\Brask\\DefaultIcon", ""), exe + ",0");
        // Program and placeholder are quoted separately because the program folder holds blanks,
        // as may the opened file's path.
        EXPECT_EQ(registry::readString("HKEY_CLASSES_ROOT\\Brask\\shell\\open\\command", ""), "\"" + exe + "\" \"%1\"");

        const QString desktop = QString::fromUtf8(readAll(root.filePath("xdg data/applications/brask_6.desktop")));
        EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(desktop.contains("\nType=Application\n"));
        EXPECT_TRUE(desktop.contains("\nExec=\"" + exe + "\" %f\n")) << desktop.toStdString();
        EXPECT_TRUE(desktop.contains("\nMimeType=application/x-ktv;\n"));

        const QByteArray mime = readAll(root.filePath("xdg data/mime/packages/brask_6-ktv.xml"));
        EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-ktv\">"));
        EXPECT_TRUE(mime.contains("<glob pattern=\"*.ktv\"/>"));

        // Comparing the whole file also fixes the order of the sections and the place of the
        // replaced line.
        EXPECT_EQ(readAll(root.filePath("xdg config/mimeapps.list")),
                  QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                             "text/html=browser.desktop\napplication/x-ktv=brask_6.desktop\n"));
    }
    EXPECT_TRUE(dialogs.calls().isEmpty());

    // The desktop's MIME database is rebuilt when its tool is there.
    const QString update = QStandardPaths::findExecutable("update-mime-database");
    if (!update.isEmpty()) {
        // Each of the two runs above starts the tool once.
        ASSERT_EQ(shell.calls().size(), 2);
        EXPECT_EQ(shell.calls()[0].program, update);
        EXPECT_EQ(shell.calls()[0].arguments, QStringList({root.filePath("xdg data/mime")}));
    } else {
        EXPECT_TRUE(shell.calls().isEmpty());
    }
}

TEST_F(Association, DefaultHandlerAddedToANewOrSectionlessList)
{
    createForms();
    Form1->RegisterBraskasdefaultKTVEditor1Click();
    EXPECT_EQ(readAll(root.filePath("xdg config/mimeapps.list")),
              QByteArray("[Default Applications]\napplication/x-ktv=brask_6.desktop\n"));

    // The list now exists but lacks the default section: its CRLF line ends come back as LF, and a
    // blank line is put before the appended section.
    writeAll(root.filePath("xdg config/mimeapps.list"), "[Added Associations]\r\ntext/plain=editor.desktop;\r\n");
    Form1->RegisterBraskasdefaultKTVEditor1Click();
    EXPECT_EQ(readAll(root.filePath("xdg config/mimeapps.list")),
              QByteArray("[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                         "application/x-ktv=brask_6.desktop\n"));
}

TEST_F(Association, AFolderThatCannotBeMadeStopsWithItsName)
{
    createForms();
    writeAll(root.filePath("blocker"), "a file where a folder should be");
    // No folder can be made below a plain file, so creating blocker/data/applications has to fail.
    qputenv("XDG_DATA_HOME", root.filePath("blocker/data").toLocal8Bit());
    try {
        // The handler is called directly because Qt does not support exceptions that pass through
        // a signal's delivery to a slot.
        Form1->RegisterBraskasdefaultKTVEditor1Click();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(root.filePath("blocker/data/applications")))
            << error.what();
    }
    // What was written before stays; nothing after it is written.
    EXPECT_EQ(registry::readString("HKEY_CLASSES_ROOT\\.ktv", ""), QStringLiteral("Brask"));
    EXPECT_FALSE(QFile::exists(root.filePath("xdg config/mimeapps.list")));
    EXPECT_TRUE(shell.calls().isEmpty());
}

TEST(DesktopExec, QuotesAndEscapesTheExecutable)
{
    // Two layers of escaping add up: quoting for Exec turns $ into \$, and the desktop file's
    // string rules double that backslash, giving \\$. A backslash thus ends as four, while a
    // percent sign is only doubled, which keeps it apart from field codes such as %f. The C++
    // literals escape all of this once more.
    const QList<QPair<QString, QString>> cases{
        {"/opt/brask/Brask_6", "\"/opt/brask/Brask_6\" %f"},
        {"/home/me/My Games/Brask_6", "\"/home/me/My Games/Brask_6\" %f"},
        {"/a$b/\"q\"/`c`/Brask_6", "\"/a\\\\$b/\\\\\"q\\\\\"/\\\\`c\\\\`/Brask_6\" %f"},
        {"/100%/Brask_6", "\"/100%%/Brask_6\" %f"},
        {"/back\\slash/Brask_6", "\"/back\\\\\\\\slash/Brask_6\" %f"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(association::DesktopExec(c.first), c.second) << c.first.toStdString();
}

} // namespace
