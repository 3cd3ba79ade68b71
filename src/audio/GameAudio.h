#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>

namespace sf
{
class Music;
}

namespace kestrel
{

// All of the game's sound under one mute: the two looping tracks it owns (the music and the
// ambience) and the effects, which play through the SoundPlayer. Without a sound device the tracks
// are never opened, so the game runs silently instead of streaming into a missing device.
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

    std::size_t getTracksPlaying() const;

    // Stops and frees the tracks and the effects' voices; done before the audio device closes.
    void release();

private:
    // The music and the ambience.
    std::array<std::unique_ptr<sf::Music>, 2> m_tracks;
    bool m_muted = false;
};

} // namespace kestrel
