#include "ThrowTestSupport.h"
#include "audio/SoundPlayer.h"
#include "core/Random.h"
#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairSpawnComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/PlayerControlComponent.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "gui/Panel.h"
#include "gui/Widget.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "objects/GameObjectManager.h"
#include "physics/BoxColliderComponent.h"
#include "physics/RigidBodyComponent.h"
#include "render/SpriteManager.h"
#include "render/SpriteRenderComponent.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kestrel
{
// Failures name the effects.
void PrintTo(SoundEffect effect, std::ostream* os)
{
    *os << toString(effect);
}
} // namespace kestrel

using namespace kestrel;
using namespace kestrel::throwtest;

namespace
{

const std::string Image = std::string(WOBBLETON_TEST_DATA_DIR) + "/gameplay/chairs_64x256.png";
constexpr float FrameTime = 1.f / 60.f;

// Player 1's scoring throw: the push held for the first half second, the release in frame 78.
constexpr int PushFrames = 30;
constexpr int ReleaseFrame = 78;

std::vector<sf::Keyboard::Key> scoringThrowKeys(int frame)
{
    std::vector<sf::Keyboard::Key> keys;
    if (frame <= PushFrames)
    {
        keys.push_back(sf::Keyboard::S);
    }
    if (frame == ReleaseFrame)
    {
        keys.push_back(sf::Keyboard::D);
    }
    return keys;
}

// The level as the loader builds it: two 64 x 96 players whose pivots are at (700, 3600) and
// (1220, 3600), and the starting chair drawn at x 944..976, y 3936..4000.
class ScriptedThrowTest : public ThrowTest
{
protected:
    void SetUp() override
    {
        ThrowTest::SetUp();
        if (!test::hasDisplay())
        {
            return;
        }
        window = std::make_unique<sf::RenderWindow>();
        spriteManager = std::make_unique<SpriteManager>(*window);
        Random::getInstance().seed(3);

        playerOne = makePlayer("Player1", {668.f, 3504.f}, 0);
        playerTwo = makePlayer("Player2", {1188.f, 3504.f}, 1);
        startingChair = std::make_shared<GameObject>("StartingChair");
        startingChair->setPosition(944.f, 3936.f);
        startingChair->addComponent<SpriteRenderComponent>(*window, Image, "Objects");
        auto rigidBody = startingChair->addComponent<RigidBodyComponent>(2);
        auto collider = startingChair->addComponent<BoxColliderComponent>(
            *rigidBody, sf::FloatRect(0.f, 0.f, 32.f, 64.f));
        startingChair->init();
        ChairStackTracker& tracker = ChairStackTracker::getInstance();
        tracker.addLandedChair(collider.get());
        tracker.setStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
        tracker.setPreviousStackTop(static_cast<float>(tracker.updateStackTop(collider->getShape())));
        for (const auto& object : {playerOne, playerTwo, startingChair})
        {
            objects.addGameObject(object);
        }

        // The match starts: player 0 won the coin toss, which ends after the first turn began.
        throwtest::beginMatch(playerOne, playerTwo);

        // Heard by no one: the sound player's log tells what played when.
        SoundPlayer::getInstance().setMuted(true);
        SoundPlayer::getInstance().setLogging(true);
    }

    void TearDown() override
    {
        SoundPlayer::getInstance().setLogging(false);
        SoundPlayer::getInstance().setMuted(false);
        ThrowTest::TearDown();
    }

    static std::vector<SoundEffect> soundsPlayed()
    {
        std::vector<SoundEffect> effects;
        for (const PlayedSound& played : SoundPlayer::getInstance().getLog())
            effects.push_back(played.effect);
        return effects;
    }

    std::shared_ptr<GameObject> makePlayer(const std::string& id, sf::Vector2f mapPosition, int playerIndex)
    {
        auto player = std::make_shared<GameObject>(id);
        player->setPosition(mapPosition);
        player->addComponent<PlayerControlComponent>(playerIndex);
        auto sprite = player->addComponent<SpriteRenderComponent>(*window, Image, "Objects");
        player->addComponent<RelativeRotateComponent>(sf::Vector2f(32.f, 96.f), playerIndex);
        player->addComponent<ChairSpawnComponent>(*spriteManager, Image, "Objects", 50,
                                                  sf::IntRect(0, 0, 32, 64), playerIndex);
        sprite->getSprite().setTextureRect(sf::IntRect(0, 0, 64, 96));
        player->init();
        return player;
    }

    // One frame of the gameplay state's update.
    void frame(const std::vector<sf::Keyboard::Key>& keysDown)
    {
        frameWithKeys(keysDown);
        EventBus::getInstance().processEvents();
        objects.update(FrameTime);
        ChairStackTracker::getInstance().update();
        TurnManager::getInstance().checkForEndOfMatch();
    }

    GameObject& chairOf(const GameObject& player, const std::string& id)
    {
        return *player.getComponent<ChairSpawnComponent>()->getChairs().at(id);
    }

    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<SpriteManager> spriteManager;
    GameObjectManager objects;
    std::shared_ptr<GameObject> playerOne;
    std::shared_ptr<GameObject> playerTwo;
    std::shared_ptr<GameObject> startingChair;
};

TEST_F(ScriptedThrowTest, ASwungAndReleasedChairLandsOnTheStartingChairAndThePlayersChange)
{
    KESTREL_REQUIRE_DISPLAY();
    ChairStackTracker& tracker = ChairStackTracker::getInstance();
    TurnManager& turns = TurnManager::getInstance();
    GameObject& thrown = chairOf(*playerOne, "Chair0");
    ASSERT_EQ(tracker.getCurrentChair(), thrown.getComponent<BoxColliderComponent>().get());
    ASSERT_EQ(thrown.getPosition(), sf::Vector2f(700.f, 3600.f));

    // Push for half a second, let the swing come back, let go on its way back up to the right.
    int landedInFrame = 0;
    for (int f = 1; f <= 300 && landedInFrame == 0; ++f)
    {
        frame(scoringThrowKeys(f));
        if (tracker.getLandedChairs().back() == thrown.getComponent<BoxColliderComponent>().get())
        {
            landedInFrame = f;
        }
    }

    // Where an independent step-by-step model of the same rules puts it.
    EXPECT_EQ(landedInFrame, 101);
    EXPECT_NEAR(thrown.getPosition().x, 940.55f, 0.5f);
    EXPECT_NEAR(thrown.getPosition().y, 3715.06f, 0.5f);
    EXPECT_NEAR(thrown.getRotation(), 178.20f, 0.05f);
    EXPECT_TRUE(thrown.isActive());
    EXPECT_FALSE(thrown.getComponent<ChairMoveComponent>()->isMoving());
    EXPECT_FALSE(thrown.getComponent<RelativeRotateComponent>()->isActive());
    EXPECT_EQ(tracker.getLandedChairs().size(), 2u);
    const sf::FloatRect& landedBox = thrown.getComponent<BoxColliderComponent>()->getWorldRect();
    EXPECT_TRUE(landedBox.intersects(startingChair->getComponent<BoxColliderComponent>()->getWorldRect()));

    // It reached above the starting chair (top 3936) with its highest corner at about 3874.5.
    EXPECT_EQ(tracker.getStackTop(), 3874.f);
    EXPECT_EQ(turns.getScore(0), 1);
    EXPECT_EQ(turns.getScore(1), 0);

    // Player 2's turn has begun with the first chair of their own pool.
    EXPECT_EQ(turns.getCurrentPlayer(), 1);
    GameObject& next = chairOf(*playerTwo, "Chair0");
    EXPECT_EQ(tracker.getCurrentChair(), next.getComponent<BoxColliderComponent>().get());
    EXPECT_TRUE(next.isActive());
    EXPECT_EQ(next.getPosition(), sf::Vector2f(1220.f, 3600.f));
    EXPECT_EQ(next.getRotation(), 180.f);
    EXPECT_EQ(playerTwo->getRotation(), 180.f);
    EXPECT_FALSE(turns.isEndScreenShown());

    const std::string text = out->text();
    EXPECT_EQ(countOf(text, "AAAAAAAAA\n"), 1);
    EXPECT_EQ(countOf(text, "Spawning chair for Player 0\n"), 1);
    EXPECT_EQ(countOf(text, "Spawning chair for Player 1\n"), 1);
    EXPECT_NE(
        text.find("player scores:\nplayer 1: 1\nplayer 2: 0\nthrows since last point: 1\n total throws: 1\n"
                  "Initializing new turn\nSpawning chair for Player 1\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(countOf(text, "destroyed chair"), 0);
}

TEST_F(ScriptedThrowTest, TheSameThrowWithAControllerAloneScoresTheSame)
{
    KESTREL_REQUIRE_DISPLAY();
    InputManager& input = InputManager::getInstance();
    input.handleControllerConnected(3);
    input.handleControllerConnected(6);
    GameObject& thrown = chairOf(*playerOne, "Chair0");

    // Button 0 pumps for half a second, button 1 lets go, as S and D do.
    int landedInFrame = 0;
    for (int f = 1; f <= 300 && landedInFrame == 0; ++f)
    {
        input.handleControllerButton(3, 0, f <= PushFrames);
        input.handleControllerButton(3, 1, f == ReleaseFrame);
        input.update();
        EventBus::getInstance().processEvents();
        objects.update(FrameTime);
        ChairStackTracker::getInstance().update();
        TurnManager::getInstance().checkForEndOfMatch();
        if (ChairStackTracker::getInstance().getLandedChairs().back() ==
            thrown.getComponent<BoxColliderComponent>().get())
        {
            landedInFrame = f;
        }
    }
    EXPECT_EQ(landedInFrame, 101);
    EXPECT_EQ(ChairStackTracker::getInstance().getStackTop(), 3874.f);
    EXPECT_EQ(TurnManager::getInstance().getScore(0), 1);
    EXPECT_EQ(TurnManager::getInstance().getCurrentPlayer(), 1);
}

TEST_F(ScriptedThrowTest, PlayerTwosKeysDoNothingDuringPlayerOnesTurn)
{
    KESTREL_REQUIRE_DISPLAY();
    GameObject& hanging = chairOf(*playerOne, "Chair0");
    for (int f = 1; f <= 60; ++f)
    {
        frame(f == 30 ? std::vector<sf::Keyboard::Key>{sf::Keyboard::L, sf::Keyboard::K}
                      : std::vector<sf::Keyboard::Key>{sf::Keyboard::L});
    }
    // Player 1's chair still hangs, only trembling about straight down (a push would have
    // brought it to 300 degrees per second); player 2 has no chair out.
    EXPECT_TRUE(hanging.getComponent<RelativeRotateComponent>()->isActive());
    EXPECT_LT(std::abs(hanging.getComponent<RelativeRotateComponent>()->getAngularVelocity()), 10.f);
    EXPECT_NEAR(hanging.getRotation(), 180.f, 1.f);
    EXPECT_FALSE(chairOf(*playerTwo, "Chair0").isActive());
    EXPECT_EQ(out->text().find("AAAAAAAAA"), std::string::npos);
}

std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
    {
        text += piece;
    }
    return text;
}

// A long match whose scores stay close, so that a pool is used up before the score rules end it.
struct PoolCase
{
    std::string name;
    // The throws in turn order from player 1: 'S' lands above the stack's top (a point), 'L' lands
    // on the side of the stack (no point), 'M' misses and falls out of the play area.
    std::string throws;
    int outOfChairs; // the player index whose turn finds the pool used up
    int scoreOne;
    int scoreTwo;
    std::string result;
    std::vector<std::string> shown;
};

void PrintTo(const PoolCase& c, std::ostream* os)
{
    *os << c.name << ": " << c.throws.size() << " throws, player " << c.outOfChairs + 1
        << " runs out of chairs at " << c.scoreOne << ":" << c.scoreTwo << ", \"" << c.result << "\"";
}

// A match whose throws are put where they end, with the end screen's widgets attached.
class PlacedThrowTest : public ScriptedThrowTest
{
protected:
    void SetUp() override
    {
        ScriptedThrowTest::SetUp();
        for (const char* name : EndScreen)
        {
            widgets[name] = gui::Panel::create();
            widgets[name]->setVisible(false);
        }
        TurnManager::getInstance().setWidgets(
            nullptr, nullptr, nullptr, nullptr, nullptr, widgets["PlayerOneWin"], widgets["PlayerTwoWin"],
            widgets["EndScreenDarken"], widgets["WinText"], widgets["BackToMainBtn"], widgets["DrawText"]);
    }

    // Puts the chair in play where the throw ends, held still, and runs one frame.
    void throwChair(char outcome)
    {
        ChairStackTracker& tracker = ChairStackTracker::getInstance();
        ASSERT_NE(tracker.getCurrentChair(), nullptr);
        GameObject& chair = tracker.getCurrentChair()->getGameObject();
        chair.getComponent<RelativeRotateComponent>()->setIsActive(false);
        if (outcome == 'S')
        {
            // Above the top, over the chair that made it.
            place(chair, {944.f, tracker.getStackTop() - 10.f}, {0.f, 0.f}, 0.f);
        }
        else if (outcome == 'L')
        {
            // Against the starting chair, below the top.
            place(chair, {964.f, 3946.f}, {0.f, 0.f}, 0.f);
        }
        else
        {
            place(chair, {944.f, 5100.f}, {0.f, 0.f}, 0.f);
        }
        frame({});
    }

    std::vector<std::string> visibleEndScreen() const
    {
        return throwtest::visibleWidgets(widgets, EndScreen);
    }

    static int activeChairs(const GameObject& player)
    {
        int count = 0;
        for (const auto& entry : player.getComponent<ChairSpawnComponent>()->getChairs())
        {
            count += entry.second->isActive() ? 1 : 0;
        }
        return count;
    }

    static constexpr const char* EndScreen[] = {"PlayerOneWin", "PlayerTwoWin", "EndScreenDarken",
                                                "WinText",      "DrawText",     "BackToMainBtn"};
    std::map<std::string, std::shared_ptr<gui::Widget>> widgets;
};

class PoolUsedUpTest : public PlacedThrowTest, public ::testing::WithParamInterface<PoolCase>
{
};

TEST_P(PoolUsedUpTest, TheMatchPlaysOnUntilAPoolIsUsedUpThenEndsAsTheScoreStands)
{
    KESTREL_REQUIRE_DISPLAY();
    const PoolCase& c = GetParam();
    TurnManager& turns = TurnManager::getInstance();
    for (std::size_t i = 0; i < c.throws.size(); ++i)
    {
        ASSERT_FALSE(turns.isEndScreenShown()) << "before throw " << i;
        throwChair(c.throws[i]);
    }

    // Missed chairs went back to their pools; only the landed ones stay out: every chair of both
    // pools stands in the stack.
    EXPECT_EQ(activeChairs(*playerOne), 50);
    EXPECT_EQ(activeChairs(*playerTwo), 50);
    EXPECT_EQ(ChairStackTracker::getInstance().getLandedChairs().size(), 101u);
    EXPECT_EQ(ChairStackTracker::getInstance().getCurrentChair(), nullptr);

    EXPECT_TRUE(turns.isEndScreenShown());
    EXPECT_EQ(turns.getCurrentPlayer(), c.outOfChairs);
    EXPECT_EQ(turns.getScore(0), c.scoreOne);
    EXPECT_EQ(turns.getScore(1), c.scoreTwo);
    EXPECT_EQ(turns.getTotalThrows(), static_cast<int>(c.throws.size()));
    EXPECT_EQ(visibleEndScreen(), c.shown);
    EXPECT_FALSE(playerOne->isActive());
    EXPECT_FALSE(playerTwo->isActive());

    // The turn that found no chair begins as any other, then the match ends with the usual lines.
    const std::string text = out->text();
    const std::string ending = "Initializing new turn\nSpawning chair for Player " +
                               std::to_string(c.outOfChairs) + "\nGame Over\n" + c.result + "\n";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(countOf(text, "Game Over\n"), 1);
    EXPECT_EQ(countOf(text, "destroyed chair\n"), countOf(c.throws, "M"));
    EXPECT_EQ(countOf(text, "AAAAAAAAA"), 0);

    // A point chimes with each scoring clack; each miss whistles; the end plays its phrase once.
    const std::vector<SoundEffect> sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundEffect::PointChime), c.scoreOne + c.scoreTwo);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundEffect::ChairClackScore),
              c.scoreOne + c.scoreTwo);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundEffect::MissWhistle), countOf(c.throws, "M"));
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), c.scoreOne == c.scoreTwo ? SoundEffect::DrawPhrase : SoundEffect::WinFanfare);

    // Later frames neither print nor change anything.
    out->clear();
    for (int f = 0; f < 3; ++f)
    {
        frame({sf::Keyboard::S, sf::Keyboard::D, sf::Keyboard::L, sf::Keyboard::K});
    }
    EXPECT_EQ(out->text(), "");
    EXPECT_EQ(turns.getTotalThrows(), static_cast<int>(c.throws.size()));
    EXPECT_EQ(soundsPlayed(), sounds);
}

TEST_F(PlacedThrowTest, EveryMomentOfAMatchHasItsSound)
{
    KESTREL_REQUIRE_DISPLAY();
    // Player 1's real throw: one push held for half a second, the release, a scoring landing.
    for (int f = 1; f <= 101; ++f)
    {
        frame(scoringThrowKeys(f));
    }
    ASSERT_EQ(TurnManager::getInstance().getScore(0), 1);
    using E = SoundEffect;
    EXPECT_EQ(soundsPlayed(),
              (std::vector<E>{E::SwingCreak, E::ReleaseWhoosh, E::ChairClackScore, E::PointChime}));
    // The swing was at rest when the push began: the creak's lowest pitch.
    EXPECT_FLOAT_EQ(SoundPlayer::getInstance().getLog()[0].pitch, 0.8f);

    // A second push while the swing moves creaks higher; holding the key does not creak again.
    SoundPlayer::getInstance().clearLog();
    TurnManager::getInstance().setCurrentPlayer(0);
    playerOne->getComponent<RelativeRotateComponent>()->setAngularVelocity(200.f);
    playerOne->getComponent<PlayerControlComponent>()->update(FrameTime);
    frameWithKeys({sf::Keyboard::S});
    playerOne->getComponent<PlayerControlComponent>()->update(FrameTime);
    frameWithKeys({sf::Keyboard::S});
    playerOne->getComponent<PlayerControlComponent>()->update(FrameTime);
    ASSERT_EQ(SoundPlayer::getInstance().getLog().size(), 1u);
    EXPECT_NEAR(SoundPlayer::getInstance().getLog()[0].pitch, 0.8f + 0.6f * 0.5f, 0.01f);
}

TEST_F(PlacedThrowTest, LandingsMissesAndTheEndEachHaveTheirSound)
{
    KESTREL_REQUIRE_DISPLAY();
    // Player 1 lands one low, player 2 misses; then player 1 scores seven times, player 2 missing
    // each time, and wins 7:0.
    for (char outcome : std::string("LM") + "SMSMSMSMSMSM" + "S")
        throwChair(outcome);
    ASSERT_TRUE(TurnManager::getInstance().isEndScreenShown());
    using E = SoundEffect;
    std::vector<E> expected = {E::ChairClack, E::MissWhistle};
    for (int i = 0; i < 6; ++i)
        expected.insert(expected.end(), {E::ChairClackScore, E::PointChime, E::MissWhistle});
    expected.insert(expected.end(), {E::ChairClackScore, E::PointChime, E::WinFanfare});
    EXPECT_EQ(soundsPlayed(), expected);
}

// Each round of "SSLLMM" lands two chairs per player, scores one point each and leaves five throws
// without a point, so neither score rule ends the match: 24 rounds and the four landings of a 25th
// put all 100 chairs into the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoolUsedUpTest,
    ::testing::Values(PoolCase{"LevelScoresDraw",
                               repeated("SSLLMM", 24) + "SSLL",
                               0,
                               25,
                               25,
                               "Draw",
                               {"EndScreenDarken", "DrawText", "BackToMainBtn"}},
                      PoolCase{"PlayerTwoAheadWins",
                               "LSLLMM" + repeated("SSLLMM", 23) + "SSLL",
                               0,
                               24,
                               25,
                               "Winner: Player 2",
                               {"PlayerOneWin", "EndScreenDarken", "WinText", "BackToMainBtn"}},
                      // Player 1 misses once more at the end, so player 2's pool is used up first.
                      PoolCase{"PlayerTwoRunsOutWithPlayerOneAhead",
                               repeated("SSLLMM", 24) + "SLMLL",
                               1,
                               25,
                               24,
                               "Winner: Player 1",
                               {"PlayerTwoWin", "EndScreenDarken", "WinText", "BackToMainBtn"}}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return info.param.name; });

} // namespace
