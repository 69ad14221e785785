#pragma once
// The open project of a page test: a document of its own, the undo copies
// and the document's changes counted, paths, groups and settings as the test
// sets them. A page or dialog is tested over it without the main window.

#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"

#include <QByteArray>
#include <gtest/gtest.h>

class TestProject : public OpenProject {
public:
    TestProject()
    {
        settings.formColor = QColor(0xED, 0xE9, 0xEB);
        document.setChangeCallback([this] {
            ++changes;
            if (undoCopies == 0)
                ++changesWithoutUndoCopy;
        });
    }

    // The text as the open map; counts start again.
    void load(const QByteArray &text)
    {
        document.setXml(text);
        document.setActive(true);
        changes = changesWithoutUndoCopy = undoCopies = 0;
    }

    XmlDocument &projectDocument() override { return document; }
    void UndoAction() override
    {
        ++undoCopies;
        document.markUndoPoint();
    }
    bool projectModified() const override { return changes > 0; }
    QString projectPath() const override { return path; }
    QString projectFileName() const override { return fileName; }
    QString projectBaseName() const override { return baseName; }
    QString missionName() const override { return mission; }
    void setMissionName(const QString &name) override { mission = name; }
    QString gameFolder() const override { return game; }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return settings; }

    XmlDocument document;
    int undoCopies = 0;
    int changes = 0;
    // Changes made before any undo copy was taken: an edit nobody can undo.
    int changesWithoutUndoCopy = 0;
    QString path, fileName, baseName, mission, game;
    QStringList groups;
    PageSettings settings;
};
