#pragma once

#include "physics/ColliderGeometry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <cstddef>
#include <vector>

namespace kestrel
{

// What a player sees of the match when it is about to act, and nothing more: whether its chair
// hangs ready to be thrown, how the swing goes, and the stack. No random draw to come is in it.
struct PlayerView
{
    int playerIndex = 0;
    // Its turn, the players switched on, and its chair hangs from it, not yet let go.
    bool chairInHand = false;
    // The hanging chair as drawn: its pivot (the position), origin and rotation.
    sf::Transformable chairPose;
    // Degrees per second, clockwise.
    float angularVelocity = 0.f;
    // The chair's collider in its own coordinates.
    sf::FloatRect chairRect;
    // The chairs that stand in the stack, looked at while the chair is in hand (lookAtStack).
    std::vector<ColliderGeometry> stack;
    // A chair that touched the stack while it hung from its player stays there swinging, and that
    // player's push moves it too.
    struct SwingingChair
    {
        // Which of the stack's chairs it is.
        std::size_t stackIndex = 0;
        sf::Transformable pose;
        float angularVelocity = 0.f;
        int playerIndex = 0;
        // Its collider in its own coordinates.
        sf::FloatRect rect;
    };
    std::vector<SwingingChair> swingingChairs;
    // The smallest y the stack reaches.
    float stackTop = 0.f;

    // Looks at the match being played from the place of player playerIndex, all but the stack's chairs.
    void lookAtMatch(int playerIndex);
    // Looks at the stack's chairs too, while the chair is in hand: a longer look, taken when needed.
    void lookAtStack();
};

} // namespace kestrel
