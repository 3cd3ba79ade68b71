#include "audio/GameAudio.h"

#include "audio/AudioDevice.h"
#include "audio/SoundPlayer.h"
#include "support/OutputCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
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
        if (!AudioDevice::isAvailable())
            GTEST_SKIP() << "no sound device, not even OpenAL's null one";
    }
    void TearDown() override
    {
        audio.release();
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
    EXPECT_EQ(audio.getTracksPlaying(), 1u);
    EXPECT_NE(err.text().find("no-such-music.wav"), std::string::npos) << err.text();
}

} // namespace
