/*
 * Decides whether a requested cue starts, from the player's state and the last path started.
 */
#include "face_capture/voice_prompter.h"

namespace ekyc {

void VoicePrompter::openAudio(const QString &path, bool muted)
{
    if (path.isEmpty() || muted) return;
    if (m_player.isPlaying()) {
        if (path != m_interruptingCue) return;
    } else if (path == m_lastAudioPath) {
        return;
    }
    // Recorded only for a cue that starts, so a refused one can be requested again.
    m_lastAudioPath = path;
    m_player.play(path);
}

} // namespace ekyc
