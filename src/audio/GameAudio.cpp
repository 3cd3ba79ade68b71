#include "audio/GameAudio.h"

#include "audio/AudioDevice.h"
#include "audio/SoundPlayer.h"

#include <SFML/Audio/Music.hpp>

namespace kestrel
{
namespace
{

// Silenced rather than paused, so that a track comes back where it would have been.
float volumeOf(bool muted)
{
    return muted ? 0.f : 100.f;
}

std::unique_ptr<sf::Music> startLooping(const std::filesystem::path& file, bool muted)
{
    auto track = std::make_unique<sf::Music>();
    track->setLoop(true);
    track->setVolume(volumeOf(muted));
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
    m_tracks = {startLooping(music, m_muted), startLooping(ambience, m_muted)};
}

void GameAudio::setMuted(bool muted)
{
    m_muted = muted;
    SoundPlayer::getInstance().setMuted(muted);
    for (const auto& track : m_tracks)
    {
        if (track)
            track->setVolume(volumeOf(muted));
    }
}

std::size_t GameAudio::getTracksPlaying() const
{
    std::size_t playing = 0;
    for (const auto& track : m_tracks)
    {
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
