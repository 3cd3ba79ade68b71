/*
 * Checks GameAudio, which plays two music tracks and passes mute and effect volume on to the
 * shared SoundPlayer instance. That instance lives across tests, so each fixture's TearDown
 * releases the tracks and unmutes the instance. The volume fixture also restores full volume and
 * turns logging off, so no test leaks a setting into the next.
 */
#include "audio/GameAudio.h"

#include "audio/AudioDevice.h"
#include "audio/SoundPlayer.h"
#include "support/OutputCapture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using kestrel::AudioDevice;
using kestrel::GameAudio;
using kestrel::SoundPlayer;
using kestrel::test::OutputCapture;

namespace
{

const std::filesystem::path AssetsFolder = WOBBLETON_ASSETS_DIR;

class GameAudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skips rather than fails on a machine with no device at all, since starting tracks needs
        // one.
        if (!AudioDevice::isAvailable())
            GTEST_SKIP() << "no sound device, not even OpenAL's null one";
    }
    void TearDown() override
    {
        audio.release();
        // setMuted in a test reaches the shared player, so it is unmuted here to keep later tests
        // audible.
        SoundPlayer::getInstance().setMuted(false);
    }

    GameAudio audio;
};

TEST_F(GameAudioTest, MuteSilencesTheMusicWithoutStoppingItAndTheEffectsAlike)
{
    audio.startMusic(AssetsFolder / "Jazzy.wav", AssetsFolder / "BackgroundAmbient.wav");
    EXPECT_EQ(audio.getTracksPlaying(), 2u);

    audio.setMuted(true);
    EXPECT_TRUE(audio.isMuted());
    EXPECT_TRUE(SoundPlayer::getInstance().isMuted());
    // Muting lowers the sound but leaves both tracks counted as playing.
    EXPECT_EQ(audio.getTracksPlaying(), 2u) << "silenced, not paused";

    audio.setMuted(false);
    EXPECT_FALSE(SoundPlayer::getInstance().isMuted());
    audio.release();
    EXPECT_EQ(audio.getTracksPlaying(), 0u);
}

TEST_F(GameAudioTest, ATrackThatCannotBeReadStaysSilentAndTheOtherPlays)
{
    OutputCapture err;
    audio.startMusic(AssetsFolder / "no-such-music.wav", AssetsFolder / "BackgroundAmbient.wav");
    // The unreadable track is dropped and reported by name, while the other still starts, so one
    // bad file does not silence all the music.
    EXPECT_EQ(audio.getTracksPlaying(), 1u);
    EXPECT_NE(err.text().find("no-such-music.wav"), std::string::npos) << err.text();
}

// musicGain and effectsGain are the expected results after clamping to 0 to 100 and muting: 150
// becomes 100, -5 becomes 0, and a muted case gives 0 for both.
struct VolumeCase
{
    std::string name;
    float music;
    float effects;
    bool muted;
    // What the tracks and an effect are then given.
    float musicGain;
    float effectsGain;
};

void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameAudioVolumes : public ::testing::TestWithParam<VolumeCase>
{
protected:
    void TearDown() override
    {
        audio.release();
        SoundPlayer& player = SoundPlayer::getInstance();
        player.setMuted(false);
        player.setVolume(100.f);
        player.setLogging(false);
    }

    // Turns logging on for a single click, reads the gain that play recorded for it, then turns
    // logging off again.
    float effectGainPlayed()
    {
        SoundPlayer& player = SoundPlayer::getInstance();
        player.setLogging(true);
        player.play(kestrel::SoundEffect::MenuClick);
        const float gain = player.getLog().back().gain;
        player.setLogging(false);
        return gain;
    }

    GameAudio audio;
};

TEST_P(GameAudioVolumes, ReachTheTracksAndTheEffectsAndMuteLeavesThemAsTheyWere)
{
    const VolumeCase& c = GetParam();
    audio.setMusicVolume(c.music);
    audio.setEffectsVolume(c.effects);
    audio.setMuted(c.muted);
    // Tracks started after the choice and a choice made while they play end up alike.
    audio.startMusic(AssetsFolder / "Jazzy.wav", AssetsFolder / "BackgroundAmbient.wav");
    audio.setMusicVolume(c.music);

    EXPECT_FLOAT_EQ(audio.getMusicGain(), c.musicGain);
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance().getGain(), c.effectsGain);
    EXPECT_FLOAT_EQ(effectGainPlayed(), c.effectsGain);
    // Only a device gives real track volumes, so these checks wait for one; the gains above are
    // checked either way, since this fixture does not skip. The 0.01 tolerance allows for a track
    // volume that is not exact.
    if (AudioDevice::isAvailable())
    {
        for (std::size_t track = 0; track < 2; ++track)
        {
            ASSERT_TRUE(audio.getTrackVolume(track)) << track;
            EXPECT_NEAR(*audio.getTrackVolume(track), c.musicGain, 0.01f) << track;
        }
    }

    // Unmuted, the sound is back at the volumes chosen.
    audio.setMuted(false);
    // Unmuting brings back the clamped chosen volumes, for example 80 and 60 in MutedSilencesBoth,
    // so muting must not overwrite the stored levels.
    EXPECT_FLOAT_EQ(audio.getMusicGain(), std::clamp(c.music, 0.f, 100.f));
    EXPECT_FLOAT_EQ(effectGainPlayed(), std::clamp(c.effects, 0.f, 100.f));
}

INSTANTIATE_TEST_SUITE_P(Table, GameAudioVolumes,
                         ::testing::Values(VolumeCase{"Full", 100.f, 100.f, false, 100.f, 100.f},
                                           VolumeCase{"HalfAndQuarter", 50.f, 25.f, false, 50.f, 25.f},
                                           VolumeCase{"BothSilent", 0.f, 0.f, false, 0.f, 0.f},
                                           VolumeCase{"MusicOnlyEffectsOff", 70.f, 0.f, false, 70.f, 0.f},
                                           VolumeCase{"MutedSilencesBoth", 80.f, 60.f, true, 0.f, 0.f},
                                           VolumeCase{"OutOfRangeIsBroughtInside", 150.f, -5.f, false, 100.f,
                                                      0.f}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

} // namespace
