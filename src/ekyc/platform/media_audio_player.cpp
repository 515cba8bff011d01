#include "platform/audio_player.h"

#include "helpers/console.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace ekyc {
namespace {

// Said once per run, so that a machine without sound does not fill the console.
void reportOnce(const QString &error)
{
    static bool reported = false;
    if (reported) return;
    reported = true;
    console(QStringLiteral("Voice prompts cannot be played: ") + error);
}

class MediaAudioPlayer : public AudioPlayer {
public:
    ~MediaAudioPlayer() override { release(); }

    bool isPlaying() const override
    {
        return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    }

    void play(const QString &assetPath) override
    {
        release();
        // Without a device the player still runs through the sound, unheard; say so once.
        if (QMediaDevices::defaultAudioOutput().isNull()) reportOnce(QStringLiteral("no audio output device"));
        m_output = std::make_unique<QAudioOutput>();
        m_output->setVolume(1.0f);
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                         [](QMediaPlayer::Error, const QString &text) { reportOnce(text); });
        m_player->setSource(QUrl(QStringLiteral("qrc:/") + assetPath));
        m_player->play();
    }

    void release() override
    {
        if (m_player) {
            m_player->stop();
            // Qt 6.4's GStreamer player takes its pipeline down while it is being destroyed and
            // can then handle a decoder's pad-removed signal on its half-destroyed self (a crash
            // at exit): with no source the decoder goes first, while the player is whole.
            m_player->setSource(QUrl());
        }
        m_player.reset();
        m_output.reset();
    }

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

std::unique_ptr<AudioPlayer> createMediaAudioPlayer() { return std::make_unique<MediaAudioPlayer>(); }

} // namespace ekyc
