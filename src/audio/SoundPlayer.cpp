/*
 * Plays effects through one process-wide player that reads each effect's file on its first audible
 * play and keeps the buffer for later plays. Everything touching the audio library lives in
 * Voices, made on the first audible play and dropped by release or setFolder, so the next play
 * reads again from the current folder. Voices are reused by age: an idle one first, else the one
 * started earliest.
 */
#include "audio/SoundPlayer.h"

#include "audio/AudioDevice.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <algorithm>
#include <array>

namespace kestrel
{

// The buffers, their load flags and the voices, kept apart so none is built until an audible play
// needs it.
struct SoundPlayer::Voices
{
    std::array<sf::SoundBuffer, SoundEffectCount> buffers;
    // Whether each buffer was tried, and whether it read; a file that failed is not tried again.
    std::array<bool, SoundEffectCount> tried{};
    std::array<bool, SoundEffectCount> loaded{};
    std::array<sf::Sound, VoiceCount> sounds;
    // When each voice last started, counted in plays, to find the one playing longest.
    std::array<std::size_t, VoiceCount> startedAt{};
    std::size_t plays = 0;
};

SoundPlayer& SoundPlayer::getInstance()
{
    static SoundPlayer player;
    return player;
}

SoundPlayer::SoundPlayer() : m_folder(std::filesystem::path("..") / "assets" / "sounds") {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::setFolder(const std::filesystem::path& folder)
{
    // The old buffers came from the old folder, so they are dropped and each effect is tried again
    // in the new one.
    release();
    m_folder = folder;
}

bool SoundPlayer::isAudible(SoundEffect effect)
{
    // Checked before Voices is made, so while muted or without a device no sound object is built.
    if (m_muted || !AudioDevice::isAvailable())
        return false;
    if (!m_voices)
        m_voices = std::make_unique<Voices>();
    const auto index = static_cast<std::size_t>(effect);
    // Each effect's file is read at most once per Voices; a failed read stays false until release.
    if (!m_voices->tried[index])
    {
        m_voices->tried[index] = true;
        const std::filesystem::path file = m_folder / fileNameOf(effect);
        // The audio library has said why on its error stream; the game plays on without the sound.
        m_voices->loaded[index] = m_voices->buffers[index].loadFromFile(file.string());
    }
    return m_voices->loaded[index];
}

void SoundPlayer::play(SoundEffect effect, float pitch)
{
    // Held is tested first, so a held play neither builds voices nor reads a file.
    const bool audible = !m_held && isAudible(effect);
    if (m_logging)
        m_log.push_back({effect, pitch, audible, getGain()});
    if (!audible)
        return;

    Voices& voices = *m_voices;
    // The first idle voice is taken at once; if all are busy the one with the smallest start
    // count, playing longest, is taken. E.g. busy voices started at 9, 3, 7, … pick voice 1.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < VoiceCount; ++i)
    {
        if (voices.sounds[i].getStatus() != sf::Sound::Playing)
        {
            chosen = i;
            break;
        }
        if (voices.startedAt[i] < voices.startedAt[chosen])
            chosen = i;
    }
    sf::Sound& sound = voices.sounds[chosen];
    // A busy voice that was taken is cut off before its buffer changes.
    sound.stop();
    sound.setBuffer(voices.buffers[static_cast<std::size_t>(effect)]);
    // E.g. a pitch of 8 plays at 4 and 0.1 at 0.25.
    sound.setPitch(std::clamp(pitch, 0.25f, 4.f));
    sound.setVolume(m_volume);
    sound.play();
    // Pre-increment, so the first play gets 1 and each later start compares greater than every
    // earlier one.
    voices.startedAt[chosen] = ++voices.plays;
}

void SoundPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (muted && m_voices)
    {
        for (sf::Sound& sound : m_voices->sounds)
            sound.stop();
    }
}

void SoundPlayer::setVolume(float volume)
{
    m_volume = std::clamp(volume, 0.f, 100.f);
    if (m_voices)
    {
        for (sf::Sound& sound : m_voices->sounds)
            sound.setVolume(m_volume);
    }
}

void SoundPlayer::setLogging(bool logging)
{
    m_logging = logging;
    if (!logging)
        m_log.clear();
}

std::size_t SoundPlayer::getVoicesPlaying() const
{
    if (!m_voices)
        return 0;
    return static_cast<std::size_t>(std::count_if(m_voices->sounds.begin(), m_voices->sounds.end(),
                                                  [](const sf::Sound& sound)
                                                  { return sound.getStatus() == sf::Sound::Playing; }));
}

void SoundPlayer::release()
{
    // Sounds and buffers go together, and with them the load flags, so every effect is tried
    // again.
    m_voices.reset();
}

} // namespace kestrel
