#include "gameplay/ThrowSearch.h"

#include "gameplay/ThrowPhysics.h"

#include <algorithm>
#include <cmath>

namespace kestrel
{

namespace
{

// Room for the flight's steps and roundings against the path in real numbers.
constexpr float PathSlack = 4.f;

sf::FloatRect widen(const sf::FloatRect& rect, float by)
{
    return sf::FloatRect(rect.left - by, rect.top - by, rect.width + 2.f * by, rect.height + 2.f * by);
}

// The real roots of a k^2 + b k + c, a > 0, smaller first.
std::optional<std::pair<double, double>> roots(double a, double b, double c)
{
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
    {
        return std::nullopt;
    }
    const double root = std::sqrt(discriminant);
    return std::make_pair((-b - root) / (2.0 * a), (-b + root) / (2.0 * a));
}

// Whether [from, to] and [low, high] share a point.
bool meet(double from, double to, double low, double high)
{
    return from <= to && std::max(from, low) <= std::min(to, high);
}

} // namespace

ThrowSearch::ThrowSearch(const PlayerView& view, int pumpFrom)
    : m_predictor(view)
    , m_pumpFrom(pumpFrom)
    , m_aimHeight(view.stackTop - view.chairRect.height / 2.f)
{
    const sf::FloatRect& chair = view.chairRect;
    const float halfWidth = chair.width / 2.f;
    const float halfHeight = chair.height / 2.f;
    const float reach = std::hypot(halfWidth, halfHeight);
    // A chair touching a chair lower down than its own length below the top cannot reach above it.
    if (const auto top = m_predictor.getStackReachFrom(view.stackTop + 2.f * reach + PathSlack))
    {
        m_topRegion = *top;
        m_hasTop = true;
    }
    m_nearTop = widen(m_topRegion, reach + PathSlack);
    m_centreOffset = m_predictor.getCentreOffset();
    // Whether the top lies wholly to the right (1) or left (-1) of wherever the hanging chair can be.
    const float pivotX = view.chairPose.getPosition().x;
    const float pivotReach = std::hypot(m_centreOffset.x, m_centreOffset.y) + reach;
    if (m_hasTop && m_nearTop.left > pivotX + pivotReach)
    {
        m_topSide = 1;
    }
    else if (m_hasTop && m_nearTop.left + m_nearTop.width < pivotX - pivotReach)
    {
        m_topSide = -1;
    }
}

bool ThrowSearch::advance(int workUnits)
{
    if (!m_started)
    {
        m_started = true;
        m_pumped = m_predictor.getStart();
        for (int step = 0; step < m_pumpFrom && !m_pumpedEnded; ++step)
        {
            m_pumpedEnded = m_predictor.swingStep(m_pumped, false).has_value();
        }
        m_coasting = m_pumped;
        m_coastingEnded = m_pumpedEnded;
        workUnits -= m_pumpFrom * m_predictor.getSwingStepWork();
    }
    while (workUnits > 0 && !isComplete())
    {
        if (m_coastingEnded || m_coastSteps > MaxCoastSteps)
        {
            nextPumpLength();
            continue;
        }
        workUnits -= tryRelease();
    }
    return isComplete();
}

int ThrowSearch::tryRelease()
{
    const int releaseStep = m_pumpFrom + m_pumpSteps + m_coastSteps;
    const PathLook look = lookAtPath(m_coasting);
    // The look at the path, and the swing's next step.
    int work = 3 + m_predictor.getSwingStepWork();
    bool scores = false;
    if (look.mayTouchTop)
    {
        scores = m_predictor.scores(m_coasting, releaseStep, work);
    }
    if (look.missBy >= 0.0 && (m_nearestMissBy < 0.0 || look.missBy < m_nearestMissBy))
    {
        m_nearestMissBy = look.missBy;
        m_nearestMiss = planOf(m_pumpSteps, releaseStep);
    }

    if (scores && m_runStart < 0)
    {
        m_runStart = releaseStep;
    }
    else if (!scores && m_runStart >= 0)
    {
        m_windows.push_back(ScoringWindow{m_pumpSteps, m_runStart, releaseStep - 1});
        m_runStart = -1;
    }

    m_coastingEnded = m_predictor.swingStep(m_coasting, false).has_value();
    ++m_coastSteps;
    return work;
}

void ThrowSearch::nextPumpLength()
{
    if (m_runStart >= 0)
    {
        m_windows.push_back(
            ScoringWindow{m_pumpSteps, m_runStart, m_pumpFrom + m_pumpSteps + m_coastSteps - 1});
        m_runStart = -1;
    }
    ++m_pumpSteps;
    // A chair that ends its throw while still pumped ends every longer pump too.
    if (m_pumpedEnded)
    {
        m_pumpSteps = MaxPumpSteps + 1;
        return;
    }
    m_pumpedEnded = m_predictor.swingStep(m_pumped, true).has_value();
    m_coasting = m_pumped;
    m_coastingEnded = m_pumpedEnded;
    m_coastSteps = 0;
}

std::optional<ThrowPlan> ThrowSearch::getNearestMiss() const
{
    if (m_nearestMissBy < 0.0)
    {
        return std::nullopt;
    }
    return m_nearestMiss;
}

ThrowSearch::PathLook ThrowSearch::lookAtPath(const ThrowPredictor::Swing& swing) const
{
    PathLook look;
    if (!m_hasTop)
    {
        return look;
    }
    // A chair hanging well to one side of the top must be thrown towards it: the swing's tangent,
    // (cos r, sin r) times the angular velocity, must point that way.
    const float rotation = swing.pose.getRotation();
    const bool tangentPointsRight = (rotation < 90.f || rotation > 270.f) == (swing.angularVelocity > 0.f);
    if (m_topSide != 0 && tangentPointsRight != (m_topSide > 0))
    {
        return look;
    }
    const double angle = rotation * DegreesToRadians;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const sf::Vector2f pivot = swing.pose.getPosition();
    // The centre turned with the chair about its pivot; the release sends it along the swing's tangent.
    const double x0 = pivot.x + cosine * m_centreOffset.x - sine * m_centreOffset.y;
    const double y0 = pivot.y + sine * m_centreOffset.x + cosine * m_centreOffset.y;
    const double speed = static_cast<double>(ReleaseSpeedPerDegree) * swing.angularVelocity;
    const double dt = ThrowPredictor::StepSeconds;
    // After k steps of flight: x0 + dx k, y0 + b k + a k^2 (the first step is the release's own).
    const double dx = cosine * speed * dt;
    const double a = Gravity * dt * dt / 2.0;
    const double b = sine * speed * dt + a;

    // How far, in height, the centre passes from where a chair standing on the top would have it.
    const double middle = m_topRegion.left + m_topRegion.width / 2.0;
    if (std::abs(dx) > 1e-9)
    {
        const double k = (middle - x0) / dx;
        if (k >= 1.0)
        {
            look.missBy = std::abs(y0 + b * k + a * k * k - m_aimHeight);
        }
    }

    // The steps during which the centre is as low as the top's bottom, less those it is above its top.
    const auto low = roots(a, b, y0 - (m_nearTop.top + m_nearTop.height));
    if (!low)
    {
        return look;
    }
    const double lowFrom = std::max(low->first, 1.0);
    const double lowTo = low->second;
    // And when the centre is between the sides.
    double sideFrom = 1.0;
    double sideTo = 1e9;
    if (std::abs(dx) > 1e-9)
    {
        const double left = (m_nearTop.left - x0) / dx;
        const double right = (m_nearTop.left + m_nearTop.width - x0) / dx;
        sideFrom = std::min(left, right);
        sideTo = std::max(left, right);
    }
    else if (x0 < m_nearTop.left || x0 > m_nearTop.left + m_nearTop.width)
    {
        return look;
    }
    const auto high = roots(a, b, y0 - m_nearTop.top);
    if (!high)
    {
        look.mayTouchTop = meet(lowFrom, lowTo, sideFrom, sideTo);
        return look;
    }
    look.mayTouchTop = meet(lowFrom, std::min(lowTo, high->first), sideFrom, sideTo) ||
                       meet(std::max(lowFrom, high->second), lowTo, sideFrom, sideTo);
    return look;
}

} // namespace kestrel
