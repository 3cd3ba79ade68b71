#pragma once

namespace kestrel
{

class GameObjectManager;
class SpriteManager;

// What every match's simulation goes through, on the gameplay screen and in a match played without
// one: the same calls in the same order, so that both compute alike.

// Before the level is built: the managers listening, the stack tracker with no stack, and player 1
// to throw first unless the level's coin decides otherwise. Nothing of an earlier match is left.
void prepareMatch(GameObjectManager& objects, SpriteManager& sprites);

// After the level is built: the turn manager at 0:0 with the level's "Player1" and "Player2". False
// when either is missing; the first turn is the caller's to start.
bool setUpMatchTurns(const GameObjectManager& objects);

// One fixed step of the match: queued events, the objects, the stack, and with checkEnd the end of
// the match.
void runMatchStep(GameObjectManager& objects, float seconds, bool checkEnd);

} // namespace kestrel
