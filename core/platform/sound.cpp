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

Sound *installed = nullptr;

QtSound &qtSound()
{
    static QtSound sound;
    return sound;
}

} // namespace

Sound &Sound::instance()
{
    return installed ? *installed : qtSound();
}

void Sound::setInstance(Sound *sound)
{
    installed = sound;
}
