#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace ekyc {

// Plays one of the module's sound assets at a time ("assets/sounds/intro.mp3"). Playback never
// blocks and never fails to its caller: a sound that cannot be played (no audio device, a missing
// asset) is reported on the console once and then simply not heard.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Whether a sound is playing now.
    virtual bool isPlaying() const = 0;
    // Releases the current sound, then plays the asset from its start at full volume.
    virtual void play(const QString &assetPath) = 0;
    // Stops and frees the current sound.
    virtual void release() = 0;
};

// The device's player: Qt Multimedia's QMediaPlayer with a QAudioOutput, on the module's resources.
std::unique_ptr<AudioPlayer> createMediaAudioPlayer();

// Makes the players of a module (ModuleContext::Options::audioPlayers; tests give a recording one).
using AudioPlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;

} // namespace ekyc
