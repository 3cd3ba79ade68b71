#include "gameplay/ThrowPredictor.h"

#include "gameplay/ThrowPhysics.h"
#include "input/SteppedAction.h"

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

// Whether a point within reach of centre may lie in box.
bool isWithin(const sf::FloatRect& box, sf::Vector2f centre, float reach)
{
    return centre.x + reach >= box.left && centre.x - reach <= box.left + box.width &&
           centre.y + reach >= box.top && centre.y - reach <= box.top + box.height;
}

// How far the nearest point of box lies from point.
float distanceTo(const sf::FloatRect& box, sf::Vector2f point)
{
    const float x = std::clamp(point.x, box.left, box.left + box.width);
    const float y = std::clamp(point.y, box.top, box.top + box.height);
    return distance({x, y}, point);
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
    // After the release the thrower's hands are free: the push ends with it.
    std::uint32_t actions = 0;
    if (step >= pumpFrom && step < pumpFrom + pumpSteps && step <= releaseStep)
    {
        actions |= ImpulseAction;
    }
    if (step == releaseStep)
    {
        actions |= ReleaseChairAction;
    }
    return actions;
}

ThrowPredictor::ThrowPredictor(const PlayerView& view)
    : m_playerIndex(view.playerIndex)
    , m_start{view.chairPose, view.angularVelocity, {}}
    , m_chairRect(view.chairRect)
    , m_chairSize(view.chairRect.width, view.chairRect.height)
    , m_stackTop(view.stackTop)
{
    const sf::Vector2f centre(m_chairRect.left + m_chairRect.width / 2.f,
                              m_chairRect.top + m_chairRect.height / 2.f);
    m_centreOffset = centre - m_start.pose.getOrigin();
    m_centreReach = farthestCorner(m_chairRect, centre) + ReachSlack;
    m_pivotReach = farthestCorner(m_chairRect, m_start.pose.getOrigin()) + ReachSlack;

    m_stackReach.reserve(view.stack.size());
    for (const ColliderGeometry& chair : view.stack)
    {
        m_stackReach.push_back(chair.box);
    }
    std::vector<bool> swings(view.stack.size(), false);
    for (const PlayerView::SwingingChair& chair : view.swingingChairs)
    {
        swings[chair.stackIndex] = true;
        m_swinging.push_back(SwingingChair{chair.playerIndex, chair.rect});
        m_start.stack.push_back(Pendulum{chair.pose, chair.angularVelocity});
        // It turns about its pivot, which stays where it is.
        const float reach = farthestCorner(chair.rect, chair.pose.getOrigin()) + ReachSlack;
        const sf::Vector2f pivot = chair.pose.getPosition();
        m_stackReach[chair.stackIndex] =
            sf::FloatRect(pivot.x - reach, pivot.y - reach, 2.f * reach, 2.f * reach);
    }
    for (std::size_t i = 0; i < view.stack.size(); ++i)
    {
        if (!swings[i])
        {
            m_standing.push_back(view.stack[i]);
        }
    }
    m_stackBounds = getStackReachFrom(std::numeric_limits<float>::infinity());

    // A transform to make, then a box test per chair of the stack (and a transform per swinging one).
    m_testWork = 16 + static_cast<int>(view.stack.size() + 8 * m_swinging.size());
    // A hanging chair turns about its pivot, which stays where it is: it stays within a circle.
    const sf::Vector2f pivot = m_start.pose.getPosition();
    m_hangingMayEnd = pivot.x - m_pivotReach < PlayAreaLeft || pivot.x + m_pivotReach > PlayAreaRight ||
                      pivot.y + m_pivotReach > PlayAreaBottom;
    for (const sf::FloatRect& reach : m_stackReach)
    {
        m_hangingMayEnd = m_hangingMayEnd || distanceTo(reach, pivot) <= m_pivotReach;
    }
}

PredictedThrow ThrowPredictor::predict(const ThrowPlan& plan) const
{
    Swing swing = m_start;
    for (int step = 0;; ++step)
    {
        const bool impulse = (plan.actionsAt(step) & ImpulseAction) != 0;
        if (step >= plan.releaseStep)
        {
            return fly(swing, step, impulse);
        }
        if (const auto outcome = swingStep(swing, impulse))
        {
            return PredictedThrow{*outcome, step, swing.pose.getPosition(), swing.pose.getRotation()};
        }
    }
}

std::optional<ThrowOutcome> ThrowPredictor::swingStep(Swing& swing, bool impulse) const
{
    swing.angularVelocity = stepSwing(swing.pose, swing.angularVelocity, impulse, m_playerIndex, StepSeconds);
    stepStack(swing.stack, impulse);
    if (!m_hangingMayEnd)
    {
        return std::nullopt;
    }
    // The chair's centre, turned about the pivot: near nothing, it needs no test.
    const double angle = swing.pose.getRotation() * DegreesToRadians;
    const auto cosine = static_cast<float>(std::cos(angle));
    const auto sine = static_cast<float>(std::sin(angle));
    const sf::Vector2f centre =
        swing.pose.getPosition() + sf::Vector2f(cosine * m_centreOffset.x - sine * m_centreOffset.y,
                                                sine * m_centreOffset.x + cosine * m_centreOffset.y);
    if (!mayEndAround(centre, m_centreReach))
    {
        return std::nullopt;
    }
    return test(swing.pose, swing.stack);
}

void ThrowPredictor::stepStack(std::vector<Pendulum>& stack, bool impulse) const
{
    for (std::size_t i = 0; i < stack.size(); ++i)
    {
        // Only the thrower pushes: it is the thrower's turn.
        const int owner = m_swinging[i].playerIndex;
        stack[i].angularVelocity = stepSwing(stack[i].pose, stack[i].angularVelocity,
                                             impulse && owner == m_playerIndex, owner, StepSeconds);
    }
}

PredictedThrow ThrowPredictor::fly(const Swing& swing, int releaseStep, bool pushed) const
{
    int work = 0;
    return *flight(swing, releaseStep, pushed, std::numeric_limits<float>::infinity(), work);
}

bool ThrowPredictor::scores(const Swing& swing, int releaseStep, int& work) const
{
    // Below this, every corner is below the top, by more than the whole pixel it is kept in.
    const auto predicted = flight(swing, releaseStep, false, m_stackTop + 1.f + m_centreReach, work);
    return predicted && predicted->outcome == ThrowOutcome::Scores;
}

std::optional<PredictedThrow> ThrowPredictor::flight(const Swing& swing, int releaseStep, bool pushed,
                                                     float giveUpBelow, int& work) const
{
    // The release runs before the chair's own update in the same step, so it already flies then.
    sf::Transformable pose = swing.pose;
    sf::Vector2f velocity = releaseVelocity(pose.getRotation(), swing.angularVelocity);
    std::vector<Pendulum> stack = swing.stack;
    // The rotation stays as it was let go, so the chair's centre moves with its position.
    const sf::Vector2f startCentre = pose.getTransform().transformPoint(
        m_chairRect.left + m_chairRect.width / 2.f, m_chairRect.top + m_chairRect.height / 2.f);
    const sf::Vector2f startPosition = pose.getPosition();
    for (int step = releaseStep;; ++step)
    {
        velocity = stepFlight(pose, velocity, StepSeconds);
        stepStack(stack, pushed && step == releaseStep);
        work += 1 + 2 * static_cast<int>(stack.size());
        const sf::Vector2f centre = startCentre + (pose.getPosition() - startPosition);
        if (velocity.y > 0.f && centre.y > giveUpBelow)
        {
            return std::nullopt;
        }
        if (!mayEndAround(centre, m_centreReach))
        {
            continue;
        }
        work += m_testWork;
        if (const auto outcome = test(pose, stack))
        {
            return PredictedThrow{*outcome, step, pose.getPosition(), pose.getRotation()};
        }
    }
}

std::optional<ThrowOutcome> ThrowPredictor::test(const sf::Transformable& pose,
                                                 const std::vector<Pendulum>& stack) const
{
    const sf::Transform& transform = pose.getTransform();
    const ColliderGeometry chair{transform.transformRect(m_chairRect), transform, m_chairSize};
    // Which chair of the stack it touches makes no difference to the outcome.
    bool landed = std::any_of(m_standing.begin(), m_standing.end(),
                              [&chair](const ColliderGeometry& standing) { return standing.touches(chair); });
    for (std::size_t i = 0; i < stack.size() && !landed; ++i)
    {
        const sf::Transform& swinging = stack[i].pose.getTransform();
        const sf::FloatRect& rect = m_swinging[i].rect;
        landed = ColliderGeometry{swinging.transformRect(rect), swinging, {rect.width, rect.height}}.touches(
            chair);
    }
    if (landed)
    {
        return raisesStack(m_stackTop, worldCorners(transform, m_chairSize)) ? ThrowOutcome::Scores
                                                                             : ThrowOutcome::LandsLower;
    }
    if (hasLeftPlayArea(transform, m_chairSize))
    {
        return ThrowOutcome::Misses;
    }
    return std::nullopt;
}

std::optional<sf::FloatRect> ThrowPredictor::getStackReachFrom(float lowest) const
{
    std::optional<sf::FloatRect> bounds;
    for (const sf::FloatRect& reach : m_stackReach)
    {
        if (reach.top > lowest)
        {
            continue;
        }
        if (!bounds)
        {
            bounds = reach;
            continue;
        }
        const float left = std::min(bounds->left, reach.left);
        const float top = std::min(bounds->top, reach.top);
        const float right = std::max(bounds->left + bounds->width, reach.left + reach.width);
        const float bottom = std::max(bounds->top + bounds->height, reach.top + reach.height);
        bounds = sf::FloatRect(left, top, right - left, bottom - top);
    }
    return bounds;
}

bool ThrowPredictor::mayEndAround(sf::Vector2f centre, float reach) const
{
    if (centre.x - reach < PlayAreaLeft || centre.x + reach > PlayAreaRight ||
        centre.y + reach > PlayAreaBottom)
    {
        return true;
    }
    if (!m_stackBounds || !isWithin(*m_stackBounds, centre, reach))
    {
        return false;
    }
    // A stack that leans or spreads leaves most of its bounds empty.
    return std::any_of(m_stackReach.begin(), m_stackReach.end(),
                       [&](const sf::FloatRect& box) { return isWithin(box, centre, reach); });
}

} // namespace kestrel
