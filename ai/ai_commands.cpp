/*
 * Keeps a side file of each AI's attributes and alert state and writes those values back into the
 * open map. Saving walks the root's children and writes three lines per AI: ID, attributes, alert
 * state. Restoring reads the file, looks up the map's AIs by ID and changes just the values that
 * differ. The path is built from the project's base name, so both directions and the menu check
 * meet at the same file. After a restore that changed something, the AIs page recounts and reloads
 * its editors.
 */
#include "ai/ai_commands.h"

#include "ai/ais_page.h"
#include "core/document/elementnames.h"
#include "core/document/xmldocument.h"
#include "core/helpers/frameservices.h"
#include "core/helpers/openproject.h"
#include "core/helpers/widgets.h"
#include "core/platform/dialogs.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Sets, creates or removes one optional child; true when the AI changed.
bool applyValue(XmlNode ai, const QString &name, const QString &value)
{
    // An empty value stands for a missing child: it removes the element rather than leaving an
    // empty one. An equal text reports false, so a restore that alters nothing causes no refresh
    // and no beep.
    const XmlNode existing = ai.findChild(name);
    if (value.isEmpty()) {
        if (existing.isNull())
            return false;
        ai.removeChild(existing);
        return true;
    }
    if (existing.isNull()) {
        ai.child(name).setText(value);
        return true;
    }
    if (existing.text() == value)
        return false;
    ai.child(name).setText(value);
    return true;
}

} // namespace

// The three references are held, not owned, so the project, the frame and the page must outlive
// this object.
AiCommands::AiCommands(OpenProject &project, FrameServices &frame, AisPage &aisPage, QObject *parent)
    : QObject(parent), m_project(project), m_frame(frame), m_aisPage(aisPage)
{}

QString AiCommands::AISettingsFile() const
{
    return paths::join(paths::binFolder(),
                       QStringLiteral("ai_") + m_project.projectBaseName() + QStringLiteral(".dat"));
}

void AiCommands::SaveAISettingsAttributeAlertState1Click()
{
    // Without an open map there is nothing to save, and an existing
    // snapshot must not be removed.
    if (m_project.projectRoot().isNull() || m_project.projectBaseName().isEmpty())
        return;
    {
        WaitCursor wait;
        const QString path = AISettingsFile();
        QStringList lines;
        XmlNode root = m_project.projectRoot();
        for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
            if (item.nodeName() != element::AI)
                continue;
            // The ID goes through child(), which makes a missing element, while the other two are
            // only looked up. An AI without them gives two empty lines, which keeps the count at
            // three lines per AI.
            lines << item.child(element::ID).text() << item.findChildText(element::ATTRIBUTES)
                  << item.findChildText(element::ALERT_STATE);
        }
        if (!lines.isEmpty()) {
            QString error;
            if (!textfile::writeLines(path, lines, &error)) {
                // The wait cursor is lifted while the message is up and set again afterwards, so
                // the number of override cursors is the same when the block ends.
                QApplication::restoreOverrideCursor();
                Dialogs::instance().showMessage(error);
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
        } else {
            QFile::remove(path);
        }
    }
    Dialogs::instance().beep(600, 40);
}

void AiCommands::RestoreAISettingsAttributeAlertState1Click()
{
    if (m_project.projectRoot().isNull() || m_project.projectBaseName().isEmpty())
        return;
    bool changed = false;
    {
        WaitCursor wait;
        const QString path = AISettingsFile();
        QStringList lines;
        if (QFileInfo::exists(path) && textfile::readLines(path, lines)) {
            if (lines.isEmpty()) {
                QFile::remove(path);
            } else {
                // Entry starts by ID, in file order; a last entry of fewer
                // than three lines is no entry.
                QHash<QString, QList<int>> entries;
                // With seven lines the loop takes entries at 0 and 3 and stops at 6, since 6 + 2
                // is not below 7.
                for (int i = 0; i + 2 < lines.size(); i += 3)
                    entries[lines[i]] << i;
                // The undo step is taken before the first write, so it holds the map as it was.
                m_project.UndoAction();
                XmlNode root = m_project.projectRoot();
                for (XmlNode item = root.firstChild(); !item.isNull(); item = item.nextSibling()) {
                    if (item.nodeName() != element::AI)
                        continue;
                    const auto found = entries.constFind(item.child(element::ID).text());
                    if (found == entries.constEnd())
                        continue;
                    // An ID with several entries gets them in file order, so the last one stands.
                    for (int i : *found) {
                        // The |= has no short circuit: the alert state is applied even when the
                        // attributes have already changed.
                        changed |= applyValue(item, element::ATTRIBUTES, lines[i + 1]);
                        changed |= applyValue(item, element::ALERT_STATE, lines[i + 2]);
                    }
                }
            }
        }
    }
    if (changed) {
        // The counters and the editors would otherwise show the values from
        // before, and the next single apply would write those back.
        m_aisPage.AI_STATE();
        m_aisPage.ListView_AIsClick();
        Dialogs::instance().beep(600, 40);
    }
}

void AiCommands::Option1Click()
{
    const QString project = m_project.projectPath();
    const bool projectOnDisk = !project.isEmpty() && QFileInfo(project).isFile();
    // Saving needs the project as a file on disk, and restoring also needs a snapshot to exist for
    // it.
    m_frame.enableMenuItem(FrameServices::MenuItem::SaveAISettingsAttributeAlertState1, projectOnDisk);
    m_frame.enableMenuItem(FrameServices::MenuItem::RestoreAISettingsAttributeAlertState1,
                           projectOnDisk && QFileInfo::exists(AISettingsFile()));
}
