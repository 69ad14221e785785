#pragma once
// The main window with a small map loaded straight into its document.

#include "core/document/xmldocument.h"
#include "mainwindow/startup.h"
#include "mainwindow/tform1.h"
#include "tests/support/installation.h"
#include "tests/support/testdialogs.h"

#include <QDir>
#include <QGroupBox>
#include <gtest/gtest.h>
#include <memory>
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
        beforeForms();
        ASSERT_TRUE(CreateBraskForms());
        dialogs = std::make_unique<TestDialogs>();
    }
    void TearDown() override
    {
        dialogs.reset();
        DestroyBraskForms();
    }
    virtual void beforeForms() {}

    void loadText(const QByteArray &text)
    {
        XmlDocument *doc = Form1->XMLDocument1;
        ASSERT_TRUE(doc);
        doc->setXml(text);
        doc->setActive(true);
        doc->setChangeCallback([this] { ++changes; });
        Form1->GroupBox_global->setEnabled(true);
        changes = 0;
    }

    XmlNode item(const QString &category, const QString &id) { return Form1->XMLDocument1->findItem(category, id); }
    QString text(const QString &category, const QString &id, const char *element)
    {
        return item(category, id).findChildText(QString::fromLatin1(element));
    }

    Installation installation;
    std::unique_ptr<TestDialogs> dialogs;
    int changes = 0;
};
