#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

namespace sf
{
class Music;
}

namespace kestrel
{

// All of the game's sound under one mute: the two looping tracks it owns (the music and the
// ambience) and the effects, which play through the SoundPlayer. The music's volume is both
// tracks', the effects' the SoundPlayer's; mute silences them all and leaves the volumes as they are. Without
// a sound device the tracks are never opened, so the game runs silently instead of streaming into a missing
// device.
class GameAudio
{
public:
    GameAudio();
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // Opens both tracks and loops them; a track whose file cannot be read stays silent, and the
    // audio library says why.
    void startMusic(const std::filesystem::path& music, const std::filesystem::path& ambience);

    // Mutes or unmutes the tracks and the effects together; muting stops the effects playing.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    // 0 (silent) to 100 (as recorded), applied at once, even while the tracks play.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    // What the tracks play at: the music's volume, or 0 while muted.
    float getMusicGain() const { return m_muted ? 0.f : m_musicVolume; }

    std::size_t getTracksPlaying() const;
    // The volume a track was given (0 the music, 1 the ambience); nothing before it was started.
    std::optional<float> getTrackVolume(std::size_t index) const;

    // Stops and frees the tracks and the effects' voices; done before the audio device closes.
    void release();

private:
    void applyMusicGain();

    // The music and the ambience.
    std::array<std::unique_ptr<sf::Music>, 2> m_tracks;
    bool m_muted = false;
    float m_musicVolume = 100.f;
};

} // namespace kestrel
