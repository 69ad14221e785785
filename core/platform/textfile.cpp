#include "core/platform/textfile.h"

#include "core/platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

template <typename Text>
QList<Text> splitAtLineEnds(const Text &text)
{
    QList<Text> lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // A final line end does not open another line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

namespace textfile {

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    return splitAtLineEnds(bytes);
}

QStringList splitLines(const QString &text)
{
    return splitAtLineEnds(text);
}

bool readBytes(const QString &path, QByteArray &out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), file.errorString()));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("Cannot read file \"%1\". %2").arg(shown(path), file.errorString()));
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool readLines(const QString &path, QStringList &lines, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    lines = splitLines(cp1252::decode(bytes));
    return true;
}

bool writeBytesAtomic(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Cannot create file \"%1\". %2").arg(shown(path), file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, QStringLiteral("Cannot write file \"%1\". %2").arg(shown(path), file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

bool writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += cp1252::encode(line);
        bytes += "\r\n";
    }
    return writeBytesAtomic(path, bytes, error);
}

} // namespace textfile
