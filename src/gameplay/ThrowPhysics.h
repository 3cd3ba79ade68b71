#pragma once

#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>

namespace kestrel
{

// The rules a throw moves by, as plain functions: the components of the players and chairs step
// by them, and so does a throw's prediction, so that the prediction is exact.
//
// A swing turns in degrees, clockwise, 180 hanging straight down; its speed is in degrees per second.
constexpr float MaxSwingSpeed = 400.f;
// Degrees per second squared: the pull towards hanging straight down, and the push of "Impulse".
constexpr float SwingReturnAcceleration = 500.f;
constexpr float SwingImpulseAcceleration = 300.f;
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
// A swing of 1 degree per second throws the chair at 3 pixels per second.
constexpr float ReleaseSpeedPerDegree = 3.f;
// Pixels per second squared.
constexpr double Gravity = 1471.5;
// A chair with a corner beyond these has left the play area; there is no limit upwards, where every
// chair comes back from.
constexpr float PlayAreaLeft = -100.f;
constexpr float PlayAreaRight = 2000.f;
constexpr float PlayAreaBottom = 5000.f;

// One step of the swing of a player or its hanging chair: pushed while the player's "Impulse"
// counts (player 2 swings the other way), else pulled back and damped. Turns pose and returns the
// new angular velocity.
float stepSwing(sf::Transformable& pose, float angularVelocity, bool impulse, int playerIndex,
                float deltaTime);

// The velocity, in pixels per second, of a chair let go from a swing at this rotation and angular
// velocity: along the swing's tangent.
sf::Vector2f releaseVelocity(float rotation, float angularVelocity);

// One step of a released chair's flight under gravity: moves pose and returns the new velocity.
sf::Vector2f stepFlight(sf::Transformable& pose, sf::Vector2f velocity, float deltaTime);

// The corners of a rectangle of this size as drawn under transform, in world coordinates, in the
// order of a rectangle shape's points.
std::array<sf::Vector2f, 4> worldCorners(const sf::Transform& transform, sf::Vector2f size);

// Whether a chair with this size and transform has a corner beyond the play area.
bool hasLeftPlayArea(const sf::Transform& transform, sf::Vector2f size);

// Whether a chair landing with these corners raises a stack whose top is at stackTop. The stack keeps
// its top in whole pixels, so a corner must reach above the whole pixel its new top falls in.
bool raisesStack(float stackTop, const std::array<sf::Vector2f, 4>& corners);

} // namespace kestrel
