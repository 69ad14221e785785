#include "editor_plugin/pluginwindows.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace brennik {

namespace {

// Live windows and sounds of this library. Destroyed when the library is
// unloaded: whatever is still open goes with it, so no window or sound
// outlives the code that serves it.
struct LiveObjects {
    std::vector<QDialog *> windows;
    std::vector<QSoundEffect *> sounds;

    ~LiveObjects()
    {
        // Without an application object the widgets are beyond saving.
        if (!QCoreApplication::instance())
            return;
        while (!sounds.empty()) {
            QSoundEffect *sound = sounds.back();
            sounds.pop_back();
            delete sound;
        }
        while (!windows.empty())
            delete windows.back(); // its destructor untracks it
    }
};

LiveObjects live;

} // namespace

QWidget *OwnerWidget(morl::WindowHandle handle)
{
    return reinterpret_cast<QWidget *>(handle);
}

QRect DialogRect(const QFont &font, int x, int y, int width, int height)
{
    const QFontMetrics metrics(font);
    const int sample = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int baseX = qMax(1, (sample / 26 + 1) / 2);
    const int baseY = qMax(1, metrics.height());
    auto h = [baseX](int units) { return (units * baseX + 2) / 4; };
    auto v = [baseY](int units) { return (units * baseY + 4) / 8; };
    return QRect(h(x), v(y), h(width), v(height));
}

QString FromSingleByte(const char *text)
{
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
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
    live.windows.erase(std::remove(live.windows.begin(), live.windows.end(), window),
                       live.windows.end());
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
    if (!QFile::exists(resourcePath)) {
        QApplication::beep();
        return;
    }
    auto *sound = new QSoundEffect(QCoreApplication::instance());
    sound->setObjectName(QStringLiteral("BrennikSound"));
    live.sounds.push_back(sound);
    QObject::connect(sound, &QObject::destroyed, [sound] {
        live.sounds.erase(std::remove(live.sounds.begin(), live.sounds.end(), sound),
                          live.sounds.end());
    });
    QObject::connect(sound, &QSoundEffect::statusChanged, sound, [sound] {
        if (sound->status() == QSoundEffect::Error) {
            QApplication::beep();
            sound->deleteLater();
        }
    });
    sound->setSource(QUrl(QStringLiteral("qrc") + resourcePath));
    sound->play();
    // Gone once it has played.
    QObject::connect(sound, &QSoundEffect::playingChanged, sound, [sound] {
        if (!sound->isPlaying())
            sound->deleteLater();
    });
}

} // namespace brennik
