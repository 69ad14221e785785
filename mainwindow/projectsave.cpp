// Saving the project: the text is made piece by piece and written through
// the checked writer while the next piece is made.
#include "core/document/xmldocument.h"
#include "core/platform/dialogs.h"
#include "core/platform/fileage.h"
#include "core/platform/paths.h"
#include "core/platform/textfile.h"
#include "mainwindow/projectfile.h"
#include "mainwindow/tform1.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Writes the pieces of a text through a checked file on a thread of its own,
// so that the disk takes one piece while the next is made. At most a few
// pieces wait; after a failed write the rest is refused.
class PieceWriter {
public:
    explicit PieceWriter(textfile::CheckedFile &file) : m_file(file), m_thread([this] { run(); }) {}
    ~PieceWriter() { finish(); }
    PieceWriter(const PieceWriter &) = delete;
    PieceWriter &operator=(const PieceWriter &) = delete;

    // False once a write failed.
    bool put(const char *data, qsizetype size)
    {
        // A buffer already written keeps its memory: a fresh one would be
        // faulted in page by page.
        QByteArray piece;
        {
            std::unique_lock lock(m_mutex);
            m_room.wait(lock, [this] { return m_waiting.size() < kMaxWaiting || m_failed; });
            if (m_failed)
                return false;
            if (!m_spare.empty()) {
                piece = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        piece.resize(0);
        piece.append(data, size);
        {
            std::lock_guard lock(m_mutex);
            if (m_failed)
                return false;
            m_waiting.push_back(std::move(piece));
        }
        m_written += size;
        m_ready.notify_one();
        return true;
    }

    // Waits until every piece is written; true when all writes succeeded.
    bool finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ready.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

    qint64 written() const { return m_written; }

private:
    void run()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_waiting.empty() || m_done; });
                if (m_waiting.empty())
                    return;
                piece = std::move(m_waiting.front());
                m_waiting.pop_front();
            }
            m_room.notify_one();
            const bool written = m_file.write(piece);
            std::lock_guard lock(m_mutex);
            if (!written) {
                m_failed = true;
                m_waiting.clear();
                m_room.notify_one();
                return;
            }
            if (m_spare.size() <= kMaxWaiting)
                m_spare.push_back(std::move(piece));
        }
    }

    static constexpr size_t kMaxWaiting = 8;
    textfile::CheckedFile &m_file;
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room;
    std::deque<QByteArray> m_waiting;
    std::vector<QByteArray> m_spare;
    qint64 m_written = 0;
    bool m_done = false;
    bool m_failed = false;
    std::thread m_thread;
};

} // namespace

bool TForm1::SaveProjectFile(const QString &path, int backup)
{
    Dialogs &dialogs = Dialogs::instance();
    // The project's own file: the backup copies it and a reload compares its
    // age, also when Save As writes another file.
    const QString project = FProjectPath;
    if (backup == 1) {
        // A copy of that name is never overwritten; a copy that cannot be
        // made is no reason to keep the map from being saved.
        const QString copy =
            paths::join(paths::binFolder(), QLatin1Char('_') + QFileInfo(project).fileName() + QLatin1Char('_')
                                                + projectfile::backupStamp(QDateTime::currentDateTime()));
        if (!QFileInfo::exists(copy))
            textfile::copyFile(project, copy);
    }
    FillBackupMenu();

    QString error;
    if (!XMLDocument1->isActive()) {
        // Writing nothing over a map would destroy it.
        error = QStringLiteral("No map is loaded.");
    } else {
        // The text goes to the file piece by piece as it is made; the file
        // replaces the map only when every write and the sync succeeded.
        textfile::CheckedFile file(path);
        bool written = file.open();
        if (written) {
            PieceWriter writer(file);
            const bool made = XMLDocument1->writeSavedXml(
                [&writer](const char *data, qsizetype size) { return writer.put(data, size); });
            written = writer.finish() && made && writer.written() > 0;
        }
        if (written && file.commit()) {
            FFileAge = FileAgeText(project);
            return true;
        }
        error = file.errorString();
        if (error.isEmpty())
            error = QStringLiteral("No map is loaded.");
    }
    dialogs.messageBox(
        QStringLiteral("Your map was not saved to \"%1\" !\n%2").arg(QDir::toNativeSeparators(path), error),
        QStringLiteral("  Save failed !!"), dlg::Buttons::Ok, dlg::Icon::Error);
    return false;
}
