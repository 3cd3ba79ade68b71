/*
 * Owns the two looping tracks and keeps their volume in step with the mute flag and the music
 * volume, while the effects' settings pass straight to the SoundPlayer singleton. The tracks exist
 * only after startMusic has found a device; until then the volume and count queries see empty
 * slots. release frees the tracks and the player's voices together.
 */
#include "audio/GameAudio.h"

#include "audio/AudioDevice.h"
#include "audio/SoundPlayer.h"

#include <SFML/Audio/Music.hpp>
#include <algorithm>

namespace kestrel
{
namespace
{

std::unique_ptr<sf::Music> startLooping(const std::filesystem::path& file, float gain)
{
    auto track = std::make_unique<sf::Music>();
    track->setLoop(true);
    track->setVolume(gain);
    // A track that failed to open has nothing to stream.
    if (track->openFromFile(file.string()))
        track->play();
    return track;
}

} // namespace

GameAudio::GameAudio() = default;

GameAudio::~GameAudio() = default;

void GameAudio::startMusic(const std::filesystem::path& music, const std::filesystem::path& ambience)
{
    if (!AudioDevice::isAvailable())
        return;
    // Both tracks start at the current gain, so a mute or volume set before startMusic still
    // holds; a second call replaces the tracks held before.
    m_tracks = {startLooping(music, getMusicGain()), startLooping(ambience, getMusicGain())};
}

void GameAudio::setMuted(bool muted)
{
    m_muted = muted;
    SoundPlayer::getInstance().setMuted(muted);
    applyMusicGain();
}

void GameAudio::setMusicVolume(float volume)
{
    // Kept in range, e.g. 150 becomes 100 and -5 becomes 0, before the tracks are given the new
    // gain.
    m_musicVolume = std::clamp(volume, 0.f, 100.f);
    applyMusicGain();
}

void GameAudio::setEffectsVolume(float volume)
{
    SoundPlayer::getInstance().setVolume(volume);
}

void GameAudio::applyMusicGain()
{
    // Silenced rather than paused, so that a track comes back where it would have been.
    for (const auto& track : m_tracks)
    {
        // A slot stays empty when no device was found or startMusic has not run.
        if (track)
            track->setVolume(getMusicGain());
    }
}

std::optional<float> GameAudio::getTrackVolume(std::size_t index) const
{
    if (index >= m_tracks.size() || !m_tracks[index])
        return std::nullopt;
    return m_tracks[index]->getVolume();
}

std::size_t GameAudio::getTracksPlaying() const
{
    std::size_t playing = 0;
    for (const auto& track : m_tracks)
    {
        // A track whose file failed to open was never played, so it is not counted.
        if (track && track->getStatus() == sf::SoundSource::Playing)
            ++playing;
    }
    return playing;
}

void GameAudio::release()
{
    for (auto& track : m_tracks)
        track.reset();
    SoundPlayer::getInstance().release();
}

} // namespace kestrel
