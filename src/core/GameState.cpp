/*
 * Stores the manager and game pointers that derived states reach through.
 */
#include "core/GameState.h"

namespace kestrel
{

GameState::GameState(GameStateManager* gameStateManager, Game* game)
    : m_gameStateManager(gameStateManager)
    , m_game(game)
{
}

} // namespace kestrel
