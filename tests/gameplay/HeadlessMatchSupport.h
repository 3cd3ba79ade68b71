#pragma once

#include "gameplay/HeadlessMatch.h"
#include "gameplay/IActionSource.h"
#include "gameplay/PlayerView.h"
#include "gameplay/ThrowPredictor.h"
#include "gameplay/TurnManager.h"
#include "tiled/Map.h"
#include "tiled/MapParser.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace kestrel::headlesstest
{

// The shipped level, read once for every test.
inline const tiled::Map& shippedLevel()
{
    static const std::unique_ptr<tiled::Map> level =
        tiled::parseMap(std::filesystem::path(WOBBLETON_ASSETS_DIR) / "levels" / "game_tilemap.tmj");
    return *level;
}

// A player who makes every throw the same way: the plan's steps count from the step its chair comes
// into its hand.
class PlannedThrows : public IActionSource
{
public:
    explicit PlannedThrows(ThrowPlan plan) : m_plan(plan) {}

    std::uint32_t actionsFor(std::uint64_t, PlayerView& view) override
    {
        if (!view.chairInHand)
        {
            m_step = -1;
            return 0;
        }
        return m_plan.actionsAt(++m_step);
    }

private:
    ThrowPlan m_plan;
    int m_step = -1;
};

// Steps the match with the players' actions until at least throwCount throws have ended and a
// player has the chair in hand, or the match is over; returns that player's view, stack and all.
inline PlayerView playUntilThrow(HeadlessMatch& match, std::array<IActionSource*, 2> players, int throwCount)
{
    std::array<PlayerView, 2> views;
    while (!match.isOver())
    {
        views[0].lookAtMatch(0);
        views[1].lookAtMatch(1);
        if (TurnManager::getInstance().getTotalThrows() >= throwCount)
        {
            for (PlayerView& view : views)
            {
                if (view.chairInHand)
                {
                    view.lookAtStack();
                    return view;
                }
            }
        }
        const std::uint32_t one = players[0]->actionsFor(match.getSteps(), views[0]);
        const std::uint32_t two = players[1]->actionsFor(match.getSteps(), views[1]);
        match.step(one, two);
    }
    return views[0];
}

} // namespace kestrel::headlesstest
