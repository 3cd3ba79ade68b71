/*
 * The step rules shared by the match and the throw prediction: a swing's angular velocity and
 * turn, a release's tangent velocity, a chair's flight under gravity, and the play-area and
 * stack-height tests on a chair's corners. Each function takes its pose or velocity and returns
 * the next one, so a caller can run them step by step on copies.
 */
#include "gameplay/ThrowPhysics.h"

#include "core/TruncateToInt.h"

#include <cmath>

namespace kestrel
{

float stepSwing(sf::Transformable& pose, float angularVelocity, bool impulse, int playerIndex,
                float deltaTime)
{
    if (impulse)
    {
        // Player 2 swings the other way round; each player's cap is one-sided.
        if (playerIndex == 1)
        {
            angularVelocity -= deltaTime * SwingImpulseAcceleration;
            if (std::abs(angularVelocity) > MaxSwingSpeed)
            {
                angularVelocity = -MaxSwingSpeed;
            }
        }
        else
        {
            // For example, with deltaTime 1/60 the push adds 5 degrees per second, so 398 becomes
            // 403 and is capped at 400.
            angularVelocity += deltaTime * SwingImpulseAcceleration;
            if (angularVelocity > MaxSwingSpeed)
            {
                angularVelocity = MaxSwingSpeed;
            }
        }
    }
    else
    {
        // Accelerate towards hanging straight down: 180 counts as the right half.
        const float rotation = pose.getRotation();
        // A rotation of 90 gains 500/60, about 8.3 degrees per second, towards 180. A rotation of
        // 270 or 0 loses the same amount, reaching 180 through the left half.
        if (rotation > 0.f && rotation <= 180.f)
        {
            angularVelocity += deltaTime * SwingReturnAcceleration;
        }
        else
        {
            angularVelocity -= deltaTime * SwingReturnAcceleration;
        }

        // This damping removes 0.997 × deltaTime of the velocity each step, about 1.7% at 1/60 s.
        angularVelocity -= angularVelocity * 0.997f * deltaTime;

        // Lets a swing that has all but stopped at the bottom come to rest.
        const double settledRotation = pose.getRotation();
        if (angularVelocity < 0.0001f && settledRotation > 179.99 && settledRotation < 180.01)
        {
            angularVelocity = 0.f;
        }
    }

    // Turns the pose by the updated velocity, so an impulse or pull takes effect in this same
    // step.
    pose.rotate(deltaTime * angularVelocity);
    return angularVelocity;
}

sf::Vector2f releaseVelocity(float rotation, float angularVelocity)
{
    // The tangent of the swing: with theta = 450 - r, (sin theta, cos theta) is (cos r, sin r).
    const float theta = (450.f - rotation) * 0.017453292f;
    const float sine = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float cosine = static_cast<float>(std::cos(static_cast<double>(theta)));
    return sf::Vector2f(sine * angularVelocity * ReleaseSpeedPerDegree,
                        cosine * angularVelocity * ReleaseSpeedPerDegree);
}

sf::Vector2f stepFlight(sf::Transformable& pose, sf::Vector2f velocity, float deltaTime)
{
    // No horizontal acceleration and no drag.
    velocity.y = static_cast<float>(velocity.y + deltaTime * Gravity);
    pose.move(velocity.x * deltaTime, velocity.y * deltaTime);
    return velocity;
}

std::array<sf::Vector2f, 4> worldCorners(const sf::Transform& transform, sf::Vector2f size)
{
    return {transform.transformPoint(0.f, 0.f), transform.transformPoint(size.x, 0.f),
            transform.transformPoint(size.x, size.y), transform.transformPoint(0.f, size.y)};
}

bool hasLeftPlayArea(const sf::Transform& transform, sf::Vector2f size)
{
    for (const sf::Vector2f& corner : worldCorners(transform, size))
    {
        // Only the left, right and bottom edges are tested, so a chair thrown high is never
        // counted as gone.
        if (corner.x < PlayAreaLeft || corner.x > PlayAreaRight || corner.y > PlayAreaBottom)
        {
            return true;
        }
    }
    return false;
}

bool raisesStack(float stackTop, const std::array<sf::Vector2f, 4>& corners)
{
    // newTop is the highest point, meaning the smallest y, among stackTop and the corners. If no
    // corner lies above stackTop, it stays at stackTop.
    float newTop = stackTop;
    for (const sf::Vector2f& corner : corners)
    {
        if (newTop > corner.y)
        {
            newTop = corner.y;
        }
    }
    // With stackTop at +infinity, any finite landing raises the stack. With stackTop 500 and every
    // corner at y 500 or more, newTop stays 500 and the result is false.
    return stackTop > static_cast<float>(truncateToInt(newTop));
}

} // namespace kestrel
