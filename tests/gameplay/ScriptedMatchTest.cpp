/*
 * Tests that a scripted match repeats exactly. play starts a ScriptedMatch on a parsed level with
 * a seed, feeds the same actions from a Throw to both inputs at each step, and collects the
 * checksum after every step. MatchAfterMatch compares a match run first with the same match run
 * after a different one, on the shipped level and on a copy without its coin and starting chair.
 * The last test checks that simulationFingerprint repeats, keeps the random state and prints
 * nothing.
 */
#include "gameplay/ScriptedMatch.h"

#include "core/Random.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/SimulationFingerprint.h"
#include "input/SteppedAction.h"
#include "support/Display.h"
#include "support/OutputCapture.h"
#include "tiled/Map.h"
#include "tiled/MapParser.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel
{
namespace
{

const std::filesystem::path ShippedLevel =
    std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj";

// Whoever's turn it is pumps the swing from pushFrom to pushUntil and lets go at releaseAt.
struct Throw
{
    std::uint32_t pushFrom;
    std::uint32_t pushUntil;
    std::uint32_t releaseAt;

    // Both ranges are half-open. For example, Throw{310, 350, 420} pumps on steps 310 to 349 and
    // holds the release on steps 420 to 423.
    std::uint32_t actionsAt(std::uint32_t step) const
    {
        const bool pumping = step >= pushFrom && step < pushUntil;
        const bool lettingGo = step >= releaseAt && step < releaseAt + 4;
        return (pumping ? steppedActionBit("Impulse") : 0u) |
               (lettingGo ? steppedActionBit("ReleaseChair") : 0u);
    }
};

// The shipped level without its coin and its starting chair: the turn manager and the stack tracker
// start from what the match before left them, unless a new match resets them.
std::unique_ptr<tiled::Map> levelWithoutCoinOrStartingChair()
{
    std::ifstream file(ShippedLevel);
    nlohmann::json level = nlohmann::json::parse(file);
    for (auto& layer : level["layers"])
    {
        if (!layer.contains("objects"))
            continue;
        auto& objects = layer["objects"];
        // erase returns the iterator after the removed object, so the loop advances by hand only
        // when nothing was erased; objects without a name are kept.
        for (auto object = objects.begin(); object != objects.end();)
        {
            const std::string name = object->value("name", "");
            object = name == "Coin" || name == "StartingChair" ? objects.erase(object) : object + 1;
        }
    }
    // The edited JSON is parsed from memory, with the shipped file's path passed alongside.
    return tiled::parseMapFromMemory(level.dump(), ShippedLevel);
}

class ScriptedMatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KESTREL_REQUIRE_DISPLAY();
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(64, 64), "scripted match", sf::Style::None);
    }

    // The checksum after each step of the level's match with the seed and the throw.
    std::vector<std::uint64_t> play(const tiled::Map& level, std::uint64_t seed, Throw thrown,
                                    std::uint32_t steps)
    {
        // Each call uses a new match. A failed start marks the test failed, but the steps still
        // run.
        ScriptedMatch match;
        EXPECT_TRUE(match.start(level, seed));
        std::vector<std::uint64_t> checksums;
        for (std::uint32_t step = 0; step < steps; ++step)
        {
            // Both arguments get the same actions, so whichever player's turn it is follows the
            // throw.
            match.step(thrown.actionsAt(step), thrown.actionsAt(step));
            checksums.push_back(match.checksum());
        }
        return checksums;
    }

    std::unique_ptr<sf::RenderWindow> window;
};

struct SecondMatchCase
{
    std::string name;
    bool shippedLevel;
};

// Names each case in failure messages instead of printing its raw bytes.
void PrintTo(const SecondMatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class MatchAfterMatch : public ScriptedMatchTest, public ::testing::WithParamInterface<SecondMatchCase>
{
};

TEST_P(MatchAfterMatch, GivesTheChecksumsOfTheMatchAlone)
{
    const auto shipped = tiled::parseMap(ShippedLevel);
    ASSERT_TRUE(shipped);
    const auto second =
        GetParam().shippedLevel ? tiled::parseMap(ShippedLevel) : levelWithoutCoinOrStartingChair();
    ASSERT_TRUE(second);
    const Throw secondThrow{310, 350, 420};

    // First in this process, as in a fresh one.
    const std::vector<std::uint64_t> alone = play(*second, 5, secondThrow, 600);
    // A match with another seed and another throw: a point scored, the other player's turn.
    const std::vector<std::uint64_t> before = play(*shipped, 4, Throw{309, 355, 431}, 700);
    // The earlier match must end in a different state; otherwise the comparison below would prove
    // nothing.
    ASSERT_NE(before.back(), alone.back());
    const std::vector<std::uint64_t> after = play(*second, 5, secondThrow, 600);

    ASSERT_EQ(after.size(), alone.size());
    // Every step is compared, not only the last, so state left over from the earlier match shows
    // up at the first step it affects.
    for (std::size_t step = 0; step < alone.size(); ++step)
        ASSERT_EQ(after[step], alone[step]) << "step " << step;
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchAfterMatch,
                         ::testing::Values(SecondMatchCase{"ShippedLevel", true},
                                           SecondMatchCase{"WithoutCoinOrStartingChair", false}),
                         [](const ::testing::TestParamInfo<SecondMatchCase>& info)
                         { return info.param.name; });

TEST_F(ScriptedMatchTest, TheFingerprintIsTheSameEachTimeAndLeavesNoTrace)
{
    const test::OutputCapture output(std::cout);
    Random::getInstance().seed(1234);
    // The seed gives a known generator state, which the fingerprint must leave unchanged while
    // printing nothing to std::cout.
    const std::uint64_t stateBefore = Random::getInstance().getState();

    const std::uint64_t fingerprint = simulationFingerprint();
    EXPECT_NE(fingerprint, 0u);
    EXPECT_EQ(simulationFingerprint(), fingerprint);
    EXPECT_EQ(Random::getInstance().getState(), stateBefore);
    EXPECT_EQ(output.text(), "") << "a match nobody watches prints nothing";
}

} // namespace
} // namespace kestrel
