#include "gameplay/CoinTossComponent.h"

#include "core/Random.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/TurnManager.h"
#include "objects/EventBus.h"
#include "objects/GameObject.h"
#include "render/SpriteAnimationComponent.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace kestrel;

namespace
{

constexpr int ChairFrame = 5;
constexpr int CloudFrame = 2;

// Seeds the game's generator so that its next two-way draw gives this player index.
void seedForDraw(int playerIndex)
{
    Random& random = Random::getInstance();
    for (std::uint64_t seed = 1;; ++seed)
    {
        random.seed(seed);
        if (random.below(2) == playerIndex)
        {
            random.seed(seed);
            return;
        }
    }
}

// A coin as the level builds it, without its picture: an animation of 8 frames at 10 frames a
// second, then the toss. The two players start switched off, as the first turn leaves them.
class CoinTossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EventBus::getInstance().reset();
        ChairStackTracker::getInstance().shutdown();
        TurnManager::getInstance().reset();
        playerOne->setActive(false);
        playerTwo->setActive(false);
        TurnManager::getInstance().setPlayers(playerOne, playerTwo);
    }
    void TearDown() override
    {
        TurnManager::getInstance().setPlayers(nullptr, nullptr);
        TurnManager::getInstance().setCurrentPlayer(0);
        EventBus::getInstance().reset();
    }

    std::shared_ptr<GameObject> makeCoin(bool withAnimation = true)
    {
        auto coin = std::make_shared<GameObject>("Coin");
        if (withAnimation)
        {
            animation = coin->addComponent<SpriteAnimationComponent>(10, 32, 32, 8);
        }
        toss = coin->addComponent<CoinTossComponent>(ChairFrame, CloudFrame);
        return coin;
    }

    bool playersActive() const { return playerOne->isActive() && playerTwo->isActive(); }

    std::shared_ptr<GameObject> playerOne = std::make_shared<GameObject>("Player1");
    std::shared_ptr<GameObject> playerTwo = std::make_shared<GameObject>("Player2");
    std::shared_ptr<SpriteAnimationComponent> animation;
    std::shared_ptr<CoinTossComponent> toss;
};

struct TossCase
{
    int firstPlayer;
    int face;
};

void PrintTo(const TossCase& c, std::ostream* os)
{
    *os << "a draw of " << c.firstPlayer << ": player " << c.firstPlayer + 1
        << " throws first, the coin stops on frame " << c.face;
}

class CoinTossResult : public CoinTossTest, public ::testing::WithParamInterface<TossCase>
{
};

TEST_P(CoinTossResult, TheDrawPicksTheFirstPlayerAndTheFaceTheCoinStopsOn)
{
    const TossCase& expected = GetParam();
    std::shared_ptr<GameObject> coin = makeCoin();
    TurnManager::getInstance().setCurrentPlayer(1 - expected.firstPlayer);
    seedForDraw(expected.firstPlayer);
    ASSERT_TRUE(coin->init());
    EXPECT_EQ(toss->getResult(), expected.firstPlayer);
    EXPECT_EQ(TurnManager::getInstance().getCurrentPlayer(), expected.firstPlayer);

    // Three seconds of spinning, then on until the face comes round.
    for (int frame = 0; frame < 40 && coin->isActive(); ++frame)
    {
        coin->update(0.125f);
    }
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(animation->getCurrentFrame(), expected.face);
}

INSTANTIATE_TEST_SUITE_P(Draws, CoinTossResult,
                         ::testing::Values(TossCase{1, ChairFrame}, TossCase{0, CloudFrame}),
                         [](const auto& info)
                         { return info.param.firstPlayer == 1 ? "DrawOne" : "DrawZero"; });

TEST_F(CoinTossTest, KeepsSpinningForThreeSecondsThenShowsTheFaceUntilFiveSeconds)
{
    std::shared_ptr<GameObject> coin = makeCoin();
    seedForDraw(1);
    coin->init();

    // Half-second frames: 2.5 s of spinning leave the animation free.
    for (int frame = 0; frame < 5; ++frame)
    {
        coin->update(0.5f);
    }
    EXPECT_GT(toss->getSpinTime(), 0.f);
    EXPECT_EQ(toss->getShowTime(), 2.f);

    // At 3 s the spin is over; the two seconds of showing start from there.
    coin->update(0.5f);
    EXPECT_LE(toss->getSpinTime(), 0.f);
    EXPECT_EQ(toss->getShowTime(), 2.f);

    for (int frame = 0; frame < 3; ++frame)
    {
        coin->update(0.5f);
    }
    EXPECT_TRUE(coin->isActive());
    EXPECT_FALSE(playerOne->isActive());

    // 5 s: the coin goes, the players come.
    coin->update(0.5f);
    EXPECT_FALSE(coin->isActive());
    EXPECT_TRUE(playersActive());
}

TEST_F(CoinTossTest, ASixSecondFrameEndsTheTossInOneUpdate)
{
    std::shared_ptr<GameObject> coin = makeCoin();
    seedForDraw(0);
    coin->init();
    coin->update(6.f);
    EXPECT_LE(toss->getSpinTime(), 0.f);
    EXPECT_LE(toss->getShowTime(), 0.f);
    EXPECT_FALSE(coin->isActive());
    EXPECT_TRUE(playersActive());
}

TEST_F(CoinTossTest, ASwitchedOffCoinNeverSwitchesThePlayersOnAgain)
{
    std::shared_ptr<GameObject> coin = makeCoin();
    coin->init();
    coin->update(6.f);
    ASSERT_TRUE(playersActive());

    // The players' own business from here on; a stray update of the coin changes nothing.
    playerOne->setActive(false);
    playerTwo->setActive(false);
    coin->update(1.f);
    EXPECT_FALSE(playerOne->isActive());
    EXPECT_FALSE(playerTwo->isActive());
}

TEST_F(CoinTossTest, ACoinWithoutAnimationStillEndsTheTossAfterFiveSeconds)
{
    std::shared_ptr<GameObject> coin = makeCoin(false);
    coin->init();
    coin->update(4.75f);
    EXPECT_FALSE(playerOne->isActive());
    coin->update(0.25f);
    EXPECT_FALSE(coin->isActive());
    EXPECT_TRUE(playersActive());
}

} // namespace
