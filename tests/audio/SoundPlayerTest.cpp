/*
 * Checks SoundPlayer on fresh instances rather than the shared one. Every effect must map to a
 * distinct name and to an existing file in the sounds folder. Plays are logged only while logging
 * is on, and a fixed number of voices caps how many sounds play at once. Muting, holding new
 * sounds and a missing file each leave new effects silent. Tests that need a device skip without
 * one.
 */
#include "audio/SoundPlayer.h"

#include "audio/AudioDevice.h"
#include "support/OutputCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

using kestrel::AllSoundEffects;
using kestrel::AudioDevice;
using kestrel::PlayedSound;
using kestrel::SoundEffect;
using kestrel::SoundPlayer;
using kestrel::test::OutputCapture;

namespace
{

const std::filesystem::path SoundsFolder = std::filesystem::path(WOBBLETON_ASSETS_DIR) / "sounds";

TEST(SoundEffect, EveryEffectHasItsOwnShippedFile)
{
    std::set<std::string> names;
    for (SoundEffect effect : AllSoundEffects)
    {
        const std::string name = toString(effect);
        // insert returns false in second for a name already seen, so two effects sharing a name
        // fail here.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(SoundsFolder / fileNameOf(effect))) << name;
    }
}

TEST(SoundPlayer, LogsEveryPlayOnlyWhileLogging)
{
    SoundPlayer player;
    player.setFolder(SoundsFolder);
    player.play(SoundEffect::MenuClick);
    EXPECT_TRUE(player.getLog().empty());

    player.setLogging(true);
    player.play(SoundEffect::SwingCreak, 1.5f);
    player.setMuted(true);
    player.play(SoundEffect::PointChime);
    ASSERT_EQ(player.getLog().size(), 2u);
    EXPECT_EQ(player.getLog()[0].effect, SoundEffect::SwingCreak);
    EXPECT_FLOAT_EQ(player.getLog()[0].pitch, 1.5f);
    // A logged play is audible only when a device exists and nothing silences it; the muted play
    // is still logged, but as not audible.
    EXPECT_EQ(player.getLog()[0].audible, AudioDevice::isAvailable());
    EXPECT_EQ(player.getLog()[1].effect, SoundEffect::PointChime);
    EXPECT_FALSE(player.getLog()[1].audible);

    player.setLogging(false);
    // Turning logging off also empties the log.
    EXPECT_TRUE(player.getLog().empty());
}

TEST(SoundPlayer, NeverPlaysMoreThanItsVoicesAndMuteSilencesThem)
{
    if (!AudioDevice::isAvailable())
        GTEST_SKIP() << "no sound device, not even OpenAL's null one";
    SoundPlayer player;
    player.setFolder(SoundsFolder);
    // Twenty plays exceed the voices available, so the count must stop at VoiceCount instead of
    // growing.
    for (int i = 0; i < 20; ++i)
        player.play(SoundEffect::MissWhistle); // 1.5 s each: all still playing
    EXPECT_EQ(player.getVoicesPlaying(), SoundPlayer::VoiceCount);

    player.setMuted(true);
    // Muting stops the voices already playing, and a play made while muted starts none.
    EXPECT_EQ(player.getVoicesPlaying(), 0u);
    player.play(SoundEffect::MissWhistle);
    EXPECT_EQ(player.getVoicesPlaying(), 0u);
    player.release();
}

TEST(SoundPlayer, HeldNewSoundsAreNotHeardAndWhatPlaysGoesOn)
{
    if (!AudioDevice::isAvailable())
        GTEST_SKIP() << "no sound device, not even OpenAL's null one";
    SoundPlayer player;
    player.setFolder(SoundsFolder);
    player.play(SoundEffect::MissWhistle);
    player.holdNewSounds(true);
    player.play(SoundEffect::MissWhistle);
    // The held play starts nothing while the earlier one keeps going; once the hold ends, plays
    // start again.
    EXPECT_EQ(player.getVoicesPlaying(), 1u);
    player.holdNewSounds(false);
    player.play(SoundEffect::MissWhistle);
    EXPECT_EQ(player.getVoicesPlaying(), 2u);
    player.release();
}

TEST(SoundPlayer, AMissingFileIsSilentAndReportedOnce)
{
    if (!AudioDevice::isAvailable())
        GTEST_SKIP() << "without a sound device no file is read";
    SoundPlayer player;
    player.setFolder("no/such/folder");
    player.setLogging(true);
    OutputCapture err;
    player.play(SoundEffect::ChairClack);
    const std::string firstTime = err.text();
    player.play(SoundEffect::ChairClack);
    EXPECT_NE(firstTime.find("chairClack.wav"), std::string::npos) << firstTime;
    // The second play adds nothing to the captured text, so the missing file is reported once.
    // Both plays are still logged, and the second is not audible.
    EXPECT_EQ(err.text(), firstTime);
    EXPECT_EQ(player.getVoicesPlaying(), 0u);
    ASSERT_EQ(player.getLog().size(), 2u);
    EXPECT_FALSE(player.getLog()[1].audible);
}

} // namespace
