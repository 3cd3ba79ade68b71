/*
 * Tests a 64-bit FNV-1a checksum over a captured simulation state, which is meant to expose any
 * drift between two runs of a match. Pure tests pin the hash on known inputs and show it can be
 * fed in pieces. A parameterised suite changes one field of a hand-built mid-match state at a time
 * and expects the checksum to move. A display-backed fixture loads the real level and plays it
 * frame by frame with scripted key presses, keeping the checksum of every frame so that runs with
 * equal seeds and inputs can be compared. A last test checks that each level file hashes
 * differently and that the chosen level sets the game's hash.
 */
#include "gameplay/SimulationChecksum.h"

#include "ThrowTestSupport.h"
#include "core/Random.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/SimulationFiles.h"
#include "gameplay/TurnManager.h"
#include "input/InputManager.h"
#include "objects/EventBus.h"
#include "objects/GameObjectManager.h"
#include "render/SpriteManager.h"
#include "support/Display.h"
#include "support/OutputCapture.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace kestrel;
using kestrel::test::OutputCapture;

namespace
{

// Copies the characters byte for byte, with no terminator, so the empty string hashes as zero
// bytes.
std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(SimulationChecksum, HashesWithThePublishedFnv1a64)
{
    // Hashing no bytes must return the starting value untouched, so this pins the initial basis
    // and the next two checks pin the per-byte step.
    EXPECT_EQ(fnv1a64(bytesOf("")), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64(bytesOf("a")), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64(bytesOf("foobar")), 0x85944171f73967e8ull);
}

TEST(SimulationChecksum, HashFedPieceByPieceIsTheHashOfTheWhole)
{
    // The second argument is the running hash to continue from, so hashing "bar" on top of the
    // hash of "foo" must equal the hash of "foobar"; the checksum depends on this to hash its
    // fields one after another.
    EXPECT_EQ(fnv1a64(bytesOf("bar"), fnv1a64(bytesOf("foo"))), 0x85944171f73967e8ull);
    // Continuing with no bytes leaves the running hash unchanged.
    EXPECT_EQ(fnv1a64(bytesOf(""), fnv1a64(bytesOf("foobar"))), 0x85944171f73967e8ull);
}

// Builds a chair with an id, an owner and a position; every other field keeps its default, so
// callers set only what differs.
ChairSimulationState chair(const std::string& id, int playerIndex, float x, float y)
{
    ChairSimulationState state;
    state.id = id;
    state.playerIndex = playerIndex;
    state.x = x;
    state.y = y;
    return state;
}

// A match in full swing: player 1's chair in flight, one chair of player 2 and the starting chair
// in the stack, one idle chair.
SimulationState midMatch()
{
    SimulationState state;
    // The positional values are present, x, y, rotation, angular velocity, active and swinging, in
    // the order the EachField cases below change them. Player two's angular velocity is +0, so the
    // case that sets it to -0 checks that the checksum tells apart two values that compare equal
    // as floats.
    state.players[0] = PlayerSimulationState{true, 700.f, 3600.f, 170.f, -35.5f, true, true};
    state.players[1] = PlayerSimulationState{true, 1220.f, 3600.f, 180.f, 0.f, true, false};

    ChairSimulationState flying = chair("Chair0", 0, 900.f, 3800.f);
    flying.rotation = 12.5f;
    flying.velocityX = 120.f;
    flying.velocityY = -40.f;
    flying.active = true;
    flying.flying = true;
    flying.inPlay = true;
    ChairSimulationState idle = chair("Chair1", 0, 992.f, 4020.f);
    // It has the same id as the flying chair but belongs to player 2, so a chair is told apart by
    // id and owner together.
    ChairSimulationState stacked = chair("Chair0", 1, 960.f, 3872.f);
    stacked.active = true;
    stacked.landed = true;
    stacked.angularVelocity = 3.f;
    // Owner -1: the starting chair belongs to neither player.
    ChairSimulationState starting = chair("StartingChair", -1, 944.f, 3936.f);
    starting.active = true;
    starting.landed = true;
    // The order is part of the state: ChairsInAnotherOrder swaps the first two and expects a
    // different checksum.
    state.chairs = {flying, idle, stacked, starting};

    state.scores[0] = 2;
    state.scores[1] = 3;
    state.currentPlayer = 0;
    state.throwsSinceLastPoint = 1;
    state.totalThrows = 6;
    state.stackTop = 3872.f;
    state.previousStackTop = 3936.f;
    // Nonzero values are used so that nudging them yields a distinct float.
    state.coinSpinTime = -2.5f;
    state.coinShowTime = -0.5f;
    // Bits are set at both ends so that the low-bit and high-bit flips below each change it.
    state.randomState = 0x0123456789abcdefull;
    return state;
}

TEST(SimulationChecksum, EqualStatesGiveEqualChecksums)
{
    const SimulationState state = midMatch();
    const SimulationState copy = state;
    EXPECT_EQ(checksumOf(state), checksumOf(midMatch()));
    EXPECT_EQ(checksumOf(state), checksumOf(copy));
    // A default-constructed state must also hash the same way on every call.
    EXPECT_EQ(checksumOf(SimulationState{}), checksumOf(SimulationState{}));
    EXPECT_NE(checksumOf(state), checksumOf(SimulationState{}));
}

// One named mutation of the mid-match state. The name becomes the test's name through the lambda
// at the end of INSTANTIATE_TEST_SUITE_P.
struct FieldChange
{
    std::string name;
    std::function<void(SimulationState&)> change;
};

// Without this overload gtest would print the struct's raw bytes in failure messages.
void PrintTo(const FieldChange& c, std::ostream* os)
{
    *os << c.name;
}

class SimulationChecksumField : public ::testing::TestWithParam<FieldChange>
{
};

// Each case starts from a fresh mid-match state and changes exactly one thing, so a missing or
// ignored field shows up as the named case failing.
TEST_P(SimulationChecksumField, ChangesTheChecksum)
{
    SimulationState changed = midMatch();
    GetParam().change(changed);
    EXPECT_NE(checksumOf(changed), checksumOf(midMatch()));
}

// A float nudged by one step of its own precision: the smallest drift two machines could show.
float nudged(float value)
{
    // Moves to the next representable float above the value: for example 700.f becomes about
    // 700.00006f, since floats between 512 and 1024 are 2^-14 apart.
    return std::nextafter(value, std::numeric_limits<float>::infinity());
}

FieldChange change(std::string name, std::function<void(SimulationState&)> change)
{
    return FieldChange{std::move(name), std::move(change)};
}

// Beyond single fields, the cases below check that swapping two players or two scores changes the
// checksum, so each slot is hashed by position. Appending a NUL byte to an id keeps its visible
// text but must still change the hash, so the id's length counts and it cannot run into the next
// field. Setting stackTop to infinity must differ from a finite value. Adding a default chair or
// removing the last one must change the hash, so the chair count counts too.
INSTANTIATE_TEST_SUITE_P(
    EachField, SimulationChecksumField,
    ::testing::Values(
        change("PlayerOnePresent", [](SimulationState& s) { s.players[0].present = false; }),
        change("PlayerOneX", [](SimulationState& s) { s.players[0].x = nudged(s.players[0].x); }),
        change("PlayerOneY", [](SimulationState& s) { s.players[0].y = nudged(s.players[0].y); }),
        change("PlayerOneRotation", [](SimulationState& s) { s.players[0].rotation += 1.f; }),
        change("PlayerOneAngularVelocity", [](SimulationState& s)
               { s.players[0].angularVelocity = nudged(s.players[0].angularVelocity); }),
        change("PlayerOneActive", [](SimulationState& s) { s.players[0].active = false; }),
        change("PlayerOneSwinging", [](SimulationState& s) { s.players[0].swinging = false; }),
        change("PlayerTwoPresent", [](SimulationState& s) { s.players[1].present = false; }),
        change("PlayerTwoX", [](SimulationState& s) { s.players[1].x = nudged(s.players[1].x); }),
        change("PlayerTwoY", [](SimulationState& s) { s.players[1].y = nudged(s.players[1].y); }),
        change("PlayerTwoRotation",
               [](SimulationState& s) { s.players[1].rotation = nudged(s.players[1].rotation); }),
        change("PlayerTwoAngularVelocity", [](SimulationState& s) { s.players[1].angularVelocity = -0.f; }),
        change("PlayerTwoActive", [](SimulationState& s) { s.players[1].active = false; }),
        change("PlayerTwoSwinging", [](SimulationState& s) { s.players[1].swinging = true; }),
        change("PlayersSwapped", [](SimulationState& s) { std::swap(s.players[0], s.players[1]); }),
        change("ChairId", [](SimulationState& s) { s.chairs[1].id = "Chair2"; }),
        change("ChairIdLengthAgainstNextField", [](SimulationState& s) { s.chairs[1].id += '\0'; }),
        change("ChairPlayerIndex", [](SimulationState& s) { s.chairs[1].playerIndex = 1; }),
        change("ChairX", [](SimulationState& s) { s.chairs[0].x = nudged(s.chairs[0].x); }),
        change("ChairY", [](SimulationState& s) { s.chairs[0].y = nudged(s.chairs[0].y); }),
        change("ChairRotation",
               [](SimulationState& s) { s.chairs[0].rotation = nudged(s.chairs[0].rotation); }),
        change("ChairVelocityX",
               [](SimulationState& s) { s.chairs[0].velocityX = nudged(s.chairs[0].velocityX); }),
        change("ChairVelocityY",
               [](SimulationState& s) { s.chairs[0].velocityY = nudged(s.chairs[0].velocityY); }),
        change("ChairAngularVelocity", [](SimulationState& s) { s.chairs[2].angularVelocity = 0.f; }),
        change("ChairActive", [](SimulationState& s) { s.chairs[1].active = true; }),
        change("ChairSwinging", [](SimulationState& s) { s.chairs[0].swinging = true; }),
        change("ChairFlying", [](SimulationState& s) { s.chairs[0].flying = false; }),
        change("ChairLanded", [](SimulationState& s) { s.chairs[2].landed = false; }),
        change("ChairInPlay", [](SimulationState& s) { s.chairs[0].inPlay = false; }),
        change("LastChairMissing", [](SimulationState& s) { s.chairs.pop_back(); }),
        change("ExtraIdleChair", [](SimulationState& s) { s.chairs.push_back(ChairSimulationState{}); }),
        change("ChairsInAnotherOrder", [](SimulationState& s) { std::swap(s.chairs[0], s.chairs[1]); }),
        change("PlayerOneScore", [](SimulationState& s) { ++s.scores[0]; }),
        change("PlayerTwoScore", [](SimulationState& s) { ++s.scores[1]; }),
        change("ScoresSwapped", [](SimulationState& s) { std::swap(s.scores[0], s.scores[1]); }),
        change("CurrentPlayer", [](SimulationState& s) { s.currentPlayer = 1; }),
        change("ThrowsSinceLastPoint", [](SimulationState& s) { ++s.throwsSinceLastPoint; }),
        change("TotalThrows", [](SimulationState& s) { ++s.totalThrows; }),
        change("StackTop", [](SimulationState& s) { s.stackTop = nudged(s.stackTop); }),
        change("StackTopNotYetReached",
               [](SimulationState& s) { s.stackTop = std::numeric_limits<float>::infinity(); }),
        change("PreviousStackTop",
               [](SimulationState& s) { s.previousStackTop = nudged(s.previousStackTop); }),
        change("MatchOver", [](SimulationState& s) { s.matchOver = true; }),
        change("CoinSpinTime", [](SimulationState& s) { s.coinSpinTime = nudged(s.coinSpinTime); }),
        change("CoinShowTime", [](SimulationState& s) { s.coinShowTime = nudged(s.coinShowTime); }),
        change("RandomStateLowBit", [](SimulationState& s) { s.randomState ^= 1u; }),
        change("RandomStateHighBit", [](SimulationState& s) { s.randomState ^= 1ull << 63u; })),
    [](const auto& info) { return info.param.name; });

// Every frame advances by the same fixed step, so two runs with equal inputs take the same path
// through the simulation.
constexpr float StepTime = 1.f / 60.f;

// When the player who won the coin toss pushes and lets go, in frames from the level's load. The
// coin is done after 300 frames.
struct ThrowTiming
{
    // Pushing starts 40 frames after the coin is done and lasts 46 frames (340 to 385). The
    // release key is then held for 4 frames from 462 (462 to 465).
    int pushFrom = 340;
    int pushUntil = 386;
    int releaseAt = 462;
};

// The real level played frame by frame as the gameplay state plays it, with the game's key
// bindings and a seeded generator, and the checksum of every frame.
class SimulationChecksumMatch : public ::testing::Test
{
protected:
    // A real window is made because SpriteManager is built from one; it is tiny and borderless
    // since nothing is shown.
    void SetUp() override
    {
        KESTREL_REQUIRE_DISPLAY();
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(64, 64), "checksum test", sf::Style::None);
    }

    void TearDown() override { endMatch(); }

    // Resets every singleton the match touches and binds the game's keys for both players (S and D
    // for player 0, L and K for player 1). It then builds fresh managers and seeds the generator
    // before the level loads and the first turn starts, so any random draw those make comes from
    // the given seed.
    void startMatch(std::uint64_t seed)
    {
        EventBus::getInstance().reset();
        InputManager& input = InputManager::getInstance();
        input.reset();
        input.bind("Impulse", sf::Keyboard::S, 0);
        input.bind("ReleaseChair", sf::Keyboard::D, 0);
        input.bind("Impulse", sf::Keyboard::L, 1);
        input.bind("ReleaseChair", sf::Keyboard::K, 1);

        objects = std::make_unique<GameObjectManager>();
        spriteManager = std::make_unique<SpriteManager>(*window);
        objects->init();
        spriteManager->init();
        // Shutdown comes before init, which clears whatever an earlier test left in the tracker.
        ChairStackTracker::getInstance().shutdown();
        ChairStackTracker::getInstance().init();
        TurnManager& turns = TurnManager::getInstance();
        // No UI widgets exist here, so every slot is null.
        turns.setWidgets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
        turns.setCurrentPlayer(0);
        Random::getInstance().seed(seed);

        ASSERT_TRUE(loadMap(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj",
                            *spriteManager));
        // The turn state is reset after loading, and the players are then found by their names in
        // the loaded level before the first turn starts.
        turns.reset();
        turns.setPlayers(objects->findGameObject("Player1"), objects->findGameObject("Player2"));
        turns.startNewTurn();
    }

    // Runs both from play and from TearDown, so it can run twice. The null checks and the resets
    // let the second call skip the managers that are already gone.
    void endMatch()
    {
        // The bus reports each listener it drops.
        OutputCapture quiet(sf::err());
        TurnManager& turns = TurnManager::getInstance();
        turns.setPlayers(nullptr, nullptr);
        turns.reset();
        turns.setCurrentPlayer(0);
        ChairStackTracker::getInstance().shutdown();
        if (spriteManager)
            spriteManager->shutdown();
        if (objects)
            objects->shutdown();
        objects.reset();
        spriteManager.reset();
        InputManager::getInstance().reset();
        EventBus::getInstance().reset();
    }

    // Plays the match for frameCount frames and returns the checksum after each.
    std::vector<std::uint64_t> play(std::uint64_t seed, ThrowTiming timing, int frameCount)
    {
        OutputCapture quiet(std::cout);
        OutputCapture quietErrors(sf::err());
        startMatch(seed);
        std::vector<std::uint64_t> checksums;
        // Read after startMatch, since the start of the match decides who throws first. The keys
        // below are that player's bindings from startMatch.
        const int thrower = TurnManager::getInstance().getCurrentPlayer();
        const sf::Keyboard::Key push = thrower == 0 ? sf::Keyboard::S : sf::Keyboard::L;
        const sf::Keyboard::Key release = thrower == 0 ? sf::Keyboard::D : sf::Keyboard::K;
        for (int frame = 0; frame < frameCount; ++frame)
        {
            std::vector<sf::Keyboard::Key> keys;
            // Both ranges are half-open: a key is down from its first frame up to, but not on, its
            // end frame.
            if (frame >= timing.pushFrom && frame < timing.pushUntil)
                keys.push_back(push);
            if (frame >= timing.releaseAt && frame < timing.releaseAt + 4)
                keys.push_back(release);
            throwtest::frameWithKeys(keys);
            // Events are handled before the objects update, and the tracker and end-of-match check
            // run after, so each captured state reflects a complete frame.
            EventBus::getInstance().processEvents();
            objects->update(StepTime);
            ChairStackTracker::getInstance().update();
            TurnManager::getInstance().checkForEndOfMatch();
            checksums.push_back(checksumOf(captureSimulationState(*objects)));
        }
        // Kept for the caller, because endMatch destroys the objects the state was taken from.
        lastState = captureSimulationState(*objects);
        endMatch();
        return checksums;
    }

    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<GameObjectManager> objects;
    std::unique_ptr<SpriteManager> spriteManager;
    SimulationState lastState;
};

TEST_F(SimulationChecksumMatch, CapturesTheLoadedLevel)
{
    OutputCapture quiet(std::cout);
    // Only the loaded level is captured; no frame is played.
    startMatch(5);
    const SimulationState state = captureSimulationState(*objects);
    EXPECT_TRUE(state.players[0].present);
    EXPECT_TRUE(state.players[1].present);
    // Both pools, then the starting chair: the foot of the stack.
    ASSERT_FALSE(state.chairs.empty());
    // The first chair belongs to player 0, matching the order both pools then the starting chair.
    EXPECT_EQ(state.chairs.front().playerIndex, 0);
    EXPECT_EQ(state.chairs.back().id, "StartingChair");
    EXPECT_EQ(state.chairs.back().playerIndex, -1);
    EXPECT_TRUE(state.chairs.back().landed);
    int pooled[2] = {0, 0};
    int inPlay = 0;
    for (const ChairSimulationState& chair : state.chairs)
    {
        if (chair.playerIndex >= 0)
            ++pooled[chair.playerIndex];
        inPlay += chair.inPlay ? 1 : 0;
    }
    EXPECT_EQ(pooled[0], pooled[1]);
    EXPECT_GT(pooled[0], 0);
    EXPECT_EQ(inPlay, 1) << "the first turn's chair hangs from its player";
    EXPECT_EQ(state.currentPlayer, TurnManager::getInstance().getCurrentPlayer());
    // The starting chair's y of 3936 is the stack top at load.
    EXPECT_EQ(state.stackTop, 3936.f);
    EXPECT_EQ(state.coinSpinTime, 3.f);
    EXPECT_EQ(state.coinShowTime, 2.f);
    // The captured random state must be the generator's current state, so a draw made between
    // capture and checksum would show up.
    EXPECT_EQ(state.randomState, Random::getInstance().getState());
    // Capturing twice in a row gives the same checksum, so capturing does not change the state.
    EXPECT_EQ(checksumOf(state), checksumOf(captureSimulationState(*objects)));
}

TEST_F(SimulationChecksumMatch, IdenticallyPlayedMatchesAgreeEveryFrameUntilAThrowDiffers)
{
    constexpr int Frames = 700;
    const std::vector<std::uint64_t> first = play(5, ThrowTiming{}, Frames);
    const SimulationState firstEnd = lastState;
    const std::vector<std::uint64_t> second = play(5, ThrowTiming{}, Frames);
    // Same seed and same key frames: all 700 checksums must match.
    EXPECT_EQ(first, second);
    // The throw was made: it ended, and the other player's turn came.
    EXPECT_EQ(firstEnd.totalThrows, 1);

    // Let go one frame later: the same until then, apart from then on.
    ThrowTiming later;
    // The release moves from frame 462 to 463.
    later.releaseAt += 1;
    const std::vector<std::uint64_t> third = play(5, later, Frames);
    ASSERT_EQ(third.size(), first.size());
    const std::size_t releaseFrame = static_cast<std::size_t>(ThrowTiming{}.releaseAt);
    // Frames 0 to 461 are identical in both runs, since nothing differs until the first run
    // presses release on frame 462.
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + releaseFrame, third.begin()));
    // On frame 462 only the first run holds the release key, so the checksums part there.
    EXPECT_NE(first[releaseFrame], third[releaseFrame]);
    EXPECT_NE(first.back(), third.back());

    // Another seed is another match from the first frame.
    const std::vector<std::uint64_t> reseeded = play(6, ThrowTiming{}, 1);
    EXPECT_NE(reseeded.front(), first.front());
}

} // namespace

// Online, the host's level is named by this hash, and a guest looks for its own level with the same.
TEST(SimulationFiles, EachLevelHasItsOwnHashAndTheChosenOneIsTheGames)
{
    // The path is relative to the working directory; the test is skipped when the second level is
    // not there.
    const std::filesystem::path levels = std::filesystem::path("..") / "assets" / "levels";
    const std::filesystem::path second = levels / "the_gorge.tmx";
    if (!std::filesystem::exists(second))
        GTEST_SKIP() << "no " << second;
    const std::uint64_t first = kestrel::hashSimulationFiles(kestrel::shippedLevelFile());
    EXPECT_NE(kestrel::hashSimulationFiles(second), first);
    // With no argument the hash covers the currently chosen level, which is the shipped one unless
    // set otherwise.
    EXPECT_EQ(kestrel::hashSimulationFiles(), first);
    kestrel::setLevelFile(second);
    EXPECT_EQ(kestrel::hashSimulationFiles(), kestrel::hashSimulationFiles(second));
    // The shipped level is restored so later tests see the default choice.
    kestrel::setLevelFile(kestrel::shippedLevelFile());
}
