#include "platform/audio_player.h"

#include "helpers/console.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <memory>
#include <QUrl>
#include <utility>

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
        m_player = new QMediaPlayer;
        auto *output = new QAudioOutput(m_player);   // goes with its player
        output->setVolume(1.0f);
        m_player->setAudioOutput(output);
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
                         [](QMediaPlayer::Error, const QString &text) { reportOnce(text); });
        m_player->setSource(QUrl(QStringLiteral("qrc:/") + assetPath));
        m_player->play();
    }

    // The GStreamer back end crashes when a player is destroyed with its decoder still in place
    // (its pads go while the player is half destroyed): the source is let go first, which takes
    // the decoder down while the player is whole.
    void release() override
    {
        if (!m_player) return;
        std::unique_ptr<QMediaPlayer> player(std::exchange(m_player, nullptr));
        player->stop();
        player->setSource(QUrl());
    }

private:
    QMediaPlayer *m_player = nullptr;   // the current prompt's, with its audio output as a child
};

} // namespace

std::unique_ptr<AudioPlayer> createMediaAudioPlayer() { return std::make_unique<MediaAudioPlayer>(); }

} // namespace ekyc
