#include "gameplay/ThrowPredictor.h"

#include "gameplay/HeldActions.h"
#include "gameplay/ThrowPhysics.h"

#include <SFML/Graphics/Transform.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrel
{

namespace
{

// Room for the rounding of a step's transform against the chair's centre carried along by its moves.
constexpr float ReachSlack = 2.f;

float distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The farthest corner of rect from point.
float farthestCorner(const sf::FloatRect& rect, sf::Vector2f point)
{
    const float right = rect.left + rect.width;
    const float bottom = rect.top + rect.height;
    return std::max({distance({rect.left, rect.top}, point), distance({right, rect.top}, point),
                     distance({right, bottom}, point), distance({rect.left, bottom}, point)});
}

} // namespace

std::uint32_t ThrowPlan::actionsAt(int step) const
{
    std::uint32_t actions = 0;
    if (step >= pumpFrom && step < pumpFrom + pumpSteps)
    {
        actions |= HeldActions::Impulse;
    }
    if (step == releaseStep)
    {
        actions |= HeldActions::ReleaseChair;
    }
    return actions;
}

ThrowPredictor::ThrowPredictor(const PlayerView& view)
    : m_playerIndex(view.playerIndex)
    , m_start{view.chairPose, view.angularVelocity}
    , m_chairRect(view.chairRect)
    , m_chairSize(view.chairRect.width, view.chairRect.height)
    , m_stack(view.stack)
    , m_stackTop(view.stackTop)
{
    for (const ColliderGeometry& chair : m_stack)
    {
        if (!m_stackBounds)
        {
            m_stackBounds = chair.box;
            continue;
        }
        const float left = std::min(m_stackBounds->left, chair.box.left);
        const float top = std::min(m_stackBounds->top, chair.box.top);
        const float right =
            std::max(m_stackBounds->left + m_stackBounds->width, chair.box.left + chair.box.width);
        const float bottom =
            std::max(m_stackBounds->top + m_stackBounds->height, chair.box.top + chair.box.height);
        m_stackBounds = sf::FloatRect(left, top, right - left, bottom - top);
    }
    const sf::Vector2f centre(m_chairRect.left + m_chairRect.width / 2.f,
                              m_chairRect.top + m_chairRect.height / 2.f);
    m_centreReach = farthestCorner(m_chairRect, centre) + ReachSlack;
    m_pivotReach = farthestCorner(m_chairRect, m_start.pose.getOrigin()) + ReachSlack;
    // A hanging chair turns about its pivot, which stays where it is.
    m_hangingMayEnd = mayEndAround(m_start.pose.getPosition(), m_pivotReach);
}

PredictedThrow ThrowPredictor::predict(const ThrowPlan& plan) const
{
    Swing swing = m_start;
    for (int step = 0;; ++step)
    {
        const std::uint32_t actions = plan.actionsAt(step);
        if (step >= plan.releaseStep)
        {
            return fly(swing, step);
        }
        if (const auto outcome = swingStep(swing, (actions & HeldActions::Impulse) != 0))
        {
            return PredictedThrow{*outcome, step, swing.pose.getPosition(), swing.pose.getRotation()};
        }
    }
}

std::optional<ThrowOutcome> ThrowPredictor::swingStep(Swing& swing, bool impulse) const
{
    swing.angularVelocity = stepSwing(swing.pose, swing.angularVelocity, impulse, m_playerIndex, StepSeconds);
    if (!m_hangingMayEnd)
    {
        return std::nullopt;
    }
    return test(swing.pose);
}

PredictedThrow ThrowPredictor::fly(const Swing& swing, int releaseStep) const
{
    int stepsFlown = 0;
    return *flight(swing, releaseStep, std::numeric_limits<float>::infinity(), stepsFlown);
}

bool ThrowPredictor::scores(const Swing& swing, int releaseStep, int& stepsFlown) const
{
    // Below this, every corner is below the top, by more than the whole pixel it is kept in.
    const auto predicted = flight(swing, releaseStep, m_stackTop + 1.f + m_centreReach, stepsFlown);
    return predicted && predicted->outcome == ThrowOutcome::Scores;
}

std::optional<PredictedThrow> ThrowPredictor::flight(const Swing& swing, int releaseStep, float giveUpBelow,
                                                     int& stepsFlown) const
{
    // The release runs before the chair's own update in the same step, so it already flies then.
    sf::Transformable pose = swing.pose;
    sf::Vector2f velocity = releaseVelocity(pose.getRotation(), swing.angularVelocity);
    // The rotation stays as it was let go, so the chair's centre moves with its position.
    const sf::Vector2f startCentre = pose.getTransform().transformPoint(
        m_chairRect.left + m_chairRect.width / 2.f, m_chairRect.top + m_chairRect.height / 2.f);
    const sf::Vector2f startPosition = pose.getPosition();
    for (int step = releaseStep;; ++step)
    {
        velocity = stepFlight(pose, velocity, StepSeconds);
        ++stepsFlown;
        const sf::Vector2f centre = startCentre + (pose.getPosition() - startPosition);
        if (velocity.y > 0.f && centre.y > giveUpBelow)
        {
            return std::nullopt;
        }
        if (!mayEndAround(centre, m_centreReach))
        {
            continue;
        }
        if (const auto outcome = test(pose))
        {
            return PredictedThrow{*outcome, step, pose.getPosition(), pose.getRotation()};
        }
    }
}

std::optional<ThrowOutcome> ThrowPredictor::test(const sf::Transformable& pose) const
{
    const sf::Transform& transform = pose.getTransform();
    const ColliderGeometry chair{transform.transformRect(m_chairRect), transform, m_chairSize};
    for (const ColliderGeometry& standing : m_stack)
    {
        if (standing.touches(chair))
        {
            return raisesStack(m_stackTop, worldCorners(transform, m_chairSize)) ? ThrowOutcome::Scores
                                                                                 : ThrowOutcome::LandsLower;
        }
    }
    if (hasLeftPlayArea(transform, m_chairSize))
    {
        return ThrowOutcome::Misses;
    }
    return std::nullopt;
}

bool ThrowPredictor::mayEndAround(sf::Vector2f centre, float reach) const
{
    const bool outside = centre.x - reach < PlayAreaLeft || centre.x + reach > PlayAreaRight ||
                         centre.y + reach > PlayAreaBottom;
    if (outside || !m_stackBounds)
    {
        return outside;
    }
    return centre.x + reach >= m_stackBounds->left &&
           centre.x - reach <= m_stackBounds->left + m_stackBounds->width &&
           centre.y + reach >= m_stackBounds->top &&
           centre.y - reach <= m_stackBounds->top + m_stackBounds->height;
}

} // namespace kestrel
