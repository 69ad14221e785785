// The sound module (brask_sound.so): Qt's sound effect behind Sound, in a
// library the programs load when they first play a wave (core/platform/sound.cpp).
#include "core/platform/sound.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// The effect belongs to the application object, so it goes before Qt does.
class QtSound : public Sound {
public:
    void playWave(const QString &path) override
    {
        if (!m_effect) {
            if (!QCoreApplication::instance())
                return;
            m_effect = new QSoundEffect(QCoreApplication::instance());
        }
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(path));
        m_effect->play();
    }

    void stop() override
    {
        if (m_effect)
            m_effect->stop();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT Sound *brask_sound_player()
{
    static QtSound sound;
    return &sound;
}
