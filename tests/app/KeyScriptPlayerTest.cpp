#include "app/KeyScriptPlayer.h"

#include "core/FixedStepClock.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>

using kestrel::KeyScript;
using kestrel::KeyScriptPlayer;

namespace
{

// A throw of player two's and a controller, spread over frames 0 to 4.
const char* const Script = "seed 11\n"
                           "0 press L\n"
                           "2 release L\n"
                           "2 controller 3 connect\n"
                           "4 press K\n";

KeyScriptPlayer playerOf(KeyScriptPlayer::Mode mode)
{
    KeyScript script;
    EXPECT_TRUE(script.loadFromString(Script, "throw.keys"));
    return KeyScriptPlayer(std::move(script), mode);
}

// Writes what the sink was fed: "+L" and "-L" for a key going down and up, "?" for anything else,
// each followed by a blank.
class RecordingSink
{
public:
    KeyScriptPlayer::EventSink sink()
    {
        return [this](const sf::Event& event)
        {
            if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
                fed += std::string(event.type == sf::Event::KeyPressed ? "+" : "-") +
                       static_cast<char>('A' + (event.key.code - sf::Keyboard::A)) + " ";
            else
                fed += "? ";
        };
    }
    // What was fed since the last call.
    std::string take() { return std::exchange(fed, ""); }

private:
    std::string fed;
};

} // namespace

TEST(KeyScriptPlayer, ByFramesFeedsEachFramesChangesAtAFixedFrameTime)
{
    KeyScriptPlayer player = playerOf(KeyScriptPlayer::Mode::Frames);
    RecordingSink record;
    EXPECT_TRUE(player.hasFixedFrameTime());
    EXPECT_FLOAT_EQ(kestrel::FixedStepClock::StepSeconds, 1.f / 60.f);
    EXPECT_EQ(player.getSeed(), std::optional<unsigned>(11u));

    player.playUpToStep(4, record.sink());
    EXPECT_EQ(record.take(), "") << "online steps are not this mode's";

    const char* const expectedFrames[] = {"+L ", "", "-L ? ", "", "+K "};
    for (const char* expected : expectedFrames)
    {
        EXPECT_FALSE(player.isFinished());
        player.playFrame(record.sink());
        EXPECT_EQ(record.take(), expected);
    }
    EXPECT_TRUE(player.isFinished());
}

TEST(KeyScriptPlayer, ByOnlineStepsFeedsEveryStepUpToTheOneAskedForOnce)
{
    KeyScriptPlayer player = playerOf(KeyScriptPlayer::Mode::OnlineSteps);
    RecordingSink record;
    EXPECT_FALSE(player.hasFixedFrameTime()) << "online, the clock keeps time";
    EXPECT_EQ(player.getSeed(), std::optional<unsigned>(11u));

    player.playFrame(record.sink());
    EXPECT_EQ(record.take(), "") << "frames are not this mode's";

    player.playUpToStep(0, record.sink());
    EXPECT_EQ(record.take(), "+L ");
    // The match asks for several steps at once when it catches up, and for one again.
    player.playUpToStep(3, record.sink());
    EXPECT_EQ(record.take(), "-L ? ");
    player.playUpToStep(3, record.sink());
    player.playUpToStep(1, record.sink());
    EXPECT_EQ(record.take(), "");
    EXPECT_FALSE(player.isFinished());
    player.playUpToStep(4, record.sink());
    EXPECT_EQ(record.take(), "+K ");
    EXPECT_TRUE(player.isFinished());
}
