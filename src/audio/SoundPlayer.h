#pragma once

#include "audio/SoundEffect.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace kestrel
{

// One effect the player was asked to play.
struct PlayedSound
{
    SoundEffect effect;
    float pitch;
    // False when muted or held, without a sound device, or when the effect's file could not be read.
    bool audible;
    // The effects' volume it was given, 0 to 100 (0 while muted).
    float gain = 0.f;
};

// Plays the short effects through a fixed set of voices: at most VoiceCount sound at once, and a
// new effect takes the voice that has played longest when all are busy. Silent without a sound
// device (the audio library is never touched then) and while muted. Its log of what it was asked
// to play lets tests follow a match's sounds without hearing them.
class SoundPlayer
{
public:
    static constexpr std::size_t VoiceCount = 8;

    static SoundPlayer& getInstance();

    SoundPlayer();
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Where the effects' files are, "../assets/sounds" unless set.
    void setFolder(const std::filesystem::path& folder);

    // Pitch 1 is the recorded pitch; 2 an octave up (and twice as fast).
    void play(SoundEffect effect, float pitch = 1.f);

    // Muting stops whatever is playing.
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }
    // While held, nothing new is heard and what plays already goes on: a match played where nobody
    // watches makes no sound.
    void holdNewSounds(bool held) { m_held = held; }
    bool areNewSoundsHeld() const { return m_held; }

    // 0 (silent) to 100 (as recorded); effects already playing change too.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }
    // What an effect plays at: the volume, or 0 while muted.
    float getGain() const { return m_muted ? 0.f : m_volume; }

    // The log is kept only while logging is on, so a long session does not grow it.
    void setLogging(bool logging);
    const std::vector<PlayedSound>& getLog() const { return m_log; }
    void clearLog() { m_log.clear(); }

    std::size_t getVoicesPlaying() const;

    // Stops and frees every voice and sound; the next play loads again. The game calls it before it
    // closes the audio device.
    void release();

private:
    struct Voices;

    bool isAudible(SoundEffect effect);

    std::filesystem::path m_folder;
    bool m_muted = false;
    bool m_held = false;
    float m_volume = 100.f;
    bool m_logging = false;
    std::vector<PlayedSound> m_log;
    std::unique_ptr<Voices> m_voices;
};

} // namespace kestrel
