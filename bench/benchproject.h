#pragma once
// The open project the page benchmarks give their pages instead of the main
// window: a document of its own, or whichever one the run points it at, and
// the names and settings the run sets.

#include "bench/projectgenerator.h"
#include "core/document/xmldocument.h"
#include "core/helpers/openproject.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace bench {

class BenchProject : public OpenProject {
public:
    XmlDocument &projectDocument() override { return map ? *map : document; }
    void UndoAction() override {}
    bool projectModified() const override { return false; }
    QString projectPath() const override { return path; }
    QString projectFileName() const override { return fileName; }
    QString projectBaseName() const override { return baseName; }
    QString missionName() const override { return mission; }
    void setMissionName(const QString &) override {}
    QString gameFolder() const override { return {}; }
    QStringList &groupList() override { return groups; }
    PageSettings pageSettings() const override { return settings; }

    // The project's document unless map points at another one.
    XmlDocument document;
    XmlDocument *map = nullptr;
    QString path, fileName, baseName, mission;
    QStringList groups;
    PageSettings settings;
};

// A generated map of that many items, half AIs, half objects of every kind,
// parsed at the first call, which also hands it to first.
inline XmlDocument &generatedMap(int items, void (*first)(XmlDocument &) = nullptr)
{
    static std::map<int, std::unique_ptr<XmlDocument>> maps;
    auto &slot = maps[items];
    if (!slot) {
        slot = std::make_unique<XmlDocument>();
        slot->setXml(benchgen::generate(items / 2, items / 2));
        slot->setActive(true);
        if (first)
            first(*slot);
    }
    return *slot;
}

} // namespace bench
