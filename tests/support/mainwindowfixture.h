#pragma once
// Brask_6's real forms over a private installation (tests/support/installation.h)
// with the recording dialogs installed: the one fixture of the tests that need
// the main window. A map is either opened as the user opens it (openMap) or
// put straight into the project document (loadDocument).

#include "core/document/xmldocument.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "tests/support/installation.h"
#include "tests/support/testdialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(installation.root.isValid());
        QDir(installation.data).mkpath(QStringLiteral("bin"));
        // A save makes no dated backup unless a test asks for one.
        Installation::setSetting(QStringLiteral("Backup"), QStringLiteral("0"));
        beforeForms();
        ASSERT_TRUE(CreateBraskForms());
        dialogs.clear();
    }

    void TearDown() override
    {
        // The window's close would ask; the tests have answered what they asked.
        if (Form1)
            Form1->FModified = 0;
        DestroyBraskForms();
    }

    // Runs before the forms are created: settings the start-up reads.
    virtual void beforeForms() {}

    // A path under the installation's root folder.
    QString filePath(const QString &name) const { return installation.root.filePath(name); }

    // Writes the bytes as the file name under the root (folders made as
    // needed); returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    // Opens the file through File > Open; the messages the open showed are
    // kept in opened, the recorded calls are cleared.
    void openMap(const QString &path)
    {
        dialogs.answerOpenFileName(path);
        Form1->Open1Click();
        opened = dialogs.messages();
        dialogs.clear();
    }

    // Puts the text straight into the project document, without the open's
    // steps, and counts the document's changes from then on.
    void loadDocument(const QByteArray &text)
    {
        XmlDocument *doc = Form1->XMLDocument1;
        ASSERT_TRUE(doc);
        doc->setXml(text);
        doc->setActive(true);
        doc->setChangeCallback([this] { ++changes; });
        Form1->GroupBox_global->setEnabled(true);
        changes = 0;
    }

    XmlNode root() { return Form1->XMLDocument1->documentElement(); }
    XmlNode item(const QString &category, const QString &id) { return Form1->XMLDocument1->findItem(category, id); }
    QString text(const QString &category, const QString &id, const char *element)
    {
        return item(category, id).findChildText(QString::fromLatin1(element));
    }

    Installation installation;
    TestDialogs dialogs;
    // The messages of the last openMap.
    QStringList opened;
    int changes = 0;
};
