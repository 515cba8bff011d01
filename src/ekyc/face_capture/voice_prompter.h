#pragma once
#include <QString>

#include "platform/audio_player.h"

namespace ekyc {

// The face screens' voice prompts, over one audio player. A cue never cuts another off and the
// same cue is never repeated back to back; only the interrupting cue (the upload's) may start
// over a cue still playing. A muted screen state starts nothing.
class VoicePrompter {
public:
    VoicePrompter(AudioPlayer &player, QString interruptingCue) : m_player(player), m_interruptingCue(std::move(interruptingCue)) {}

    // Plays `path` if the rules allow it; `muted` is the screen's say (its state forbids sound).
    void openAudio(const QString &path, bool muted);
    const QString &lastAudioPath() const { return m_lastAudioPath; }
    void release() { m_player.release(); }

private:
    AudioPlayer &m_player;
    QString m_interruptingCue;
    QString m_lastAudioPath;
};

} // namespace ekyc
