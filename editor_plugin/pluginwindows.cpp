#include "editor_plugin/pluginwindows.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <dlfcn.h>
#include <vector>

namespace brennik {

namespace {

// Plays one wave from memory in the background and destroys itself once it
// has played or could not be played; then the platform's default sound
// stands in. Unloading the library destroys it earlier, which stops it.
class ResourceSound : public QObject {
public:
    ResourceSound() : QObject(QCoreApplication::instance()) { setObjectName(QStringLiteral("BrennikSound")); }

    ~ResourceSound() override
    {
        // The sink stops reading the buffer before the buffer goes.
        if (sink) {
            sink->stop();
            delete sink;
        }
    }

    void Play(const QAudioDevice &device, const QAudioFormat &format, const QByteArray &samples)
    {
        buffer.setData(samples);
        buffer.open(QIODevice::ReadOnly);
        sink = new QAudioSink(device, format, this);
        connect(sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::ActiveState)
                started = true;
            else if (state == QAudio::IdleState || state == QAudio::StoppedState)
                Finish();
        });
        sink->start(&buffer);
        if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState)
            Finish();
    }

    void Finish()
    {
        if (finished)
            return;
        finished = true;
        if (!started)
            QApplication::beep();
        deleteLater();
    }

private:
    QBuffer buffer;
    QAudioSink *sink = nullptr;
    bool started = false;
    bool finished = false;
};

// Live windows and sounds of this library. Destroyed when the library is
// unloaded: whatever is still open goes with it, so no window or sound
// outlives the code that serves it.
struct LiveObjects {
    std::vector<QDialog *> windows;
    std::vector<ResourceSound *> sounds;

    ~LiveObjects()
    {
        // Without an application object the widgets are beyond saving.
        if (!QCoreApplication::instance())
            return;
        while (!sounds.empty())
            delete sounds.back(); // its destroyed signal untracks it
        while (!windows.empty())
            delete windows.back(); // its destructor untracks it
    }
};

LiveObjects live;

// Qt's sound library starts threads and keeps objects of its own once it has
// played anything, and it cannot be unloaded under them. The level editor
// does not load it itself, so without this it would go with this library;
// it stays for the rest of the process instead.
void KeepSoundLibraryLoaded()
{
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    Dl_info info{};
    if (dladdr(static_cast<const void *>(&QAudioSink::staticMetaObject), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The samples and their format from a RIFF WAVE file of plain PCM with 8,
// 16 or 32 bits per sample; false for anything else.
bool ReadWave(const QByteArray &file, QAudioFormat &format, QByteArray &samples)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= file.size()) {
        const QByteArray id = file.mid(pos, 4);
        const qsizetype size = qFromLittleEndian<quint32>(bytes + pos + 4);
        const qsizetype body = pos + 8;
        const qsizetype available = std::min(size, file.size() - body);
        if (id == "fmt ") {
            if (available < 16)
                return false;
            const quint16 tag = qFromLittleEndian<quint16>(bytes + body);
            const quint16 channels = qFromLittleEndian<quint16>(bytes + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(bytes + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(bytes + body + 14);
            const QAudioFormat::SampleFormat sampleFormat = bits == 8    ? QAudioFormat::UInt8
                                                            : bits == 16 ? QAudioFormat::Int16
                                                            : bits == 32 ? QAudioFormat::Int32
                                                                         : QAudioFormat::Unknown;
            if (tag != 1 || channels == 0 || rate == 0 || rate > 384000 || sampleFormat == QAudioFormat::Unknown)
                return false;
            format.setSampleRate(static_cast<int>(rate));
            format.setChannelCount(channels);
            format.setSampleFormat(sampleFormat);
            haveFormat = true;
        } else if (id == "data") {
            samples = file.mid(body, available);
            return haveFormat && !samples.isEmpty();
        }
        pos = body + size + (size & 1); // chunks are padded to an even length
    }
    return false;
}

} // namespace

QWidget *OwnerWidget(morl::WindowHandle handle)
{
    return reinterpret_cast<QWidget *>(handle);
}

QRect DialogRect(const QFont &font, int x, int y, int width, int height)
{
    const QFontMetrics metrics(font);
    const int sample =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = qMax(1, (sample / 26 + 1) / 2);
    const int baseY = qMax(1, metrics.height());
    auto h = [baseX](int units) { return (units * baseX + 2) / 4; };
    auto v = [baseY](int units) { return (units * baseY + 4) / 8; };
    return QRect(h(x), v(y), h(width), v(height));
}

QSize PlaceInDialogUnits(QWidget *widget)
{
    const QFont font = widget->font();
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect units = child->geometry();
        child->setGeometry(DialogRect(font, units.x(), units.y(), units.width(), units.height()));
    }
    const QSize size = DialogRect(font, 0, 0, widget->width(), widget->height()).size();
    widget->resize(size);
    return size;
}

QString FromSingleByte(const char *text)
{
    static constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString result;
    if (!text)
        return result;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p)
        result += (*p >= 0x80 && *p < 0xA0) ? QChar(high[*p - 0x80]) : QChar(*p);
    return result;
}

void TrackWindow(QDialog *window)
{
    live.windows.push_back(window);
}

void UntrackWindow(QDialog *window)
{
    live.windows.erase(std::remove(live.windows.begin(), live.windows.end(), window), live.windows.end());
}

void DestroyPluginWindow(QDialog *window, bool insideOwnHandler)
{
    window->hide();
    if (insideOwnHandler)
        window->deleteLater();
    else
        delete window;
}

void PlayResourceSound(const QString &resourcePath)
{
    auto *sound = new ResourceSound;
    live.sounds.push_back(sound);
    QObject::connect(sound, &QObject::destroyed, [sound] {
        live.sounds.erase(std::remove(live.sounds.begin(), live.sounds.end(), sound), live.sounds.end());
    });

    QFile file(resourcePath);
    QAudioFormat format;
    QByteArray samples;
    if (!file.open(QIODevice::ReadOnly) || !ReadWave(file.readAll(), format, samples)) {
        sound->Finish();
        return;
    }
    KeepSoundLibraryLoaded();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
        sound->Finish();
        return;
    }
    sound->Play(device, format, samples);
}

} // namespace brennik
