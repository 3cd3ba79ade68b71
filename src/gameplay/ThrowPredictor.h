#pragma once

#include "gameplay/PlayerView.h"
#include "physics/ColliderGeometry.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrel
{

enum class ThrowOutcome
{
    // Lands on the stack with a corner above its top: a point.
    Scores,
    // Lands on the stack, no higher than its top.
    LandsLower,
    // Leaves the play area.
    Misses,
};

// A throw as a player makes it, in simulation steps counted from the next one (step 0): "Impulse" is
// held for pumpSteps steps from step pumpFrom on, and "ReleaseChair" goes down at step releaseStep.
struct ThrowPlan
{
    int pumpFrom = 0;
    int pumpSteps = 0;
    int releaseStep = 0;

    // The actions (bits of the stepped action table) held at step.
    std::uint32_t actionsAt(int step) const;
};

struct PredictedThrow
{
    ThrowOutcome outcome = ThrowOutcome::Misses;
    // The step, counted as the plan's, after which the stack tracker sees the chair land or leave.
    int endStep = 0;
    // The chair's position (the point it swung about) and rotation then: where it stays on the
    // stack, or where it was when it left the play area.
    sf::Vector2f place;
    float rotation = 0.f;
};

// Tells what a throw will do, from what the thrower sees: the swing and the stack. It steps the
// swing and the flight with the components' own functions and tests the chair as the stack tracker
// does, step by step, so the prediction is exactly what the game then does with the same keys.
// Steps far from the stack and from the play area's edges skip the tracker's tests: the chair's
// reach from its centre says they cannot succeed there. Chairs of the stack that still swing (see
// PlayerView) are stepped along.
class ThrowPredictor
{
public:
    static constexpr float StepSeconds = 1.f / 60.f;

    struct Pendulum
    {
        sf::Transformable pose;
        float angularVelocity = 0.f;
    };

    // What moves in the course of a throw before the release: the hanging chair's swing, and the
    // stack's swinging chairs, in the view's order.
    struct Swing
    {
        sf::Transformable pose;
        float angularVelocity = 0.f;
        std::vector<Pendulum> stack;
    };

    // The view must show the chair in hand.
    explicit ThrowPredictor(const PlayerView& view);

    PredictedThrow predict(const ThrowPlan& plan) const;

    // The parts of a prediction, for a search that shares the swing between many plans.
    const Swing& getStart() const { return m_start; }
    // One step of the hanging chair's swing, then the tracker's tests of it: what ends the throw
    // in this step, if anything does.
    std::optional<ThrowOutcome> swingStep(Swing& swing, bool impulse) const;
    // The work of one swingStep, in steps flown (see scores).
    int getSwingStepWork() const
    {
        return (m_hangingMayEnd ? 6 : 2) + 2 * static_cast<int>(m_swinging.size());
    }
    // The chair let go from this swing in releaseStep, flown until it lands or leaves. Pushed: the
    // thrower still holds "Impulse" in that step, which the stack's swinging chairs feel.
    PredictedThrow fly(const Swing& swing, int releaseStep, bool pushed = false) const;
    // Whether that chair, let go after the push, scores: the same flight, given up once the chair
    // falls too low to reach above the stack's top. Adds the work it took to work, in steps flown: a
    // step that the tracker's tests are run for counts for more, the more chairs stand in the stack.
    bool scores(const Swing& swing, int releaseStep, int& work) const;

    // From the point the chair swings about to its centre, unturned.
    sf::Vector2f getCentreOffset() const { return m_centreOffset; }
    // Where the stack's chairs whose top is no lower than lowest may be throughout the throw, all
    // together: their boxes, or for a swinging chair the square its swing keeps it in. Nothing when
    // no chair is so high.
    std::optional<sf::FloatRect> getStackReachFrom(float lowest) const;

private:
    // A swinging chair of the stack.
    struct SwingingChair
    {
        int playerIndex;
        sf::FloatRect rect;
    };

    // The flight of the chair let go from swing; nothing once it falls with its centre lower than
    // giveUpBelow. Adds the work it took to work.
    std::optional<PredictedThrow> flight(const Swing& swing, int releaseStep, bool pushed, float giveUpBelow,
                                         int& work) const;
    // One step of the stack's swinging chairs.
    void stepStack(std::vector<Pendulum>& stack, bool impulse) const;
    // The stack tracker's tests after a step: a landing first, then leaving the play area.
    std::optional<ThrowOutcome> test(const sf::Transformable& pose, const std::vector<Pendulum>& stack) const;
    // Whether a chair reaching no farther than reach from centre might touch the stack or stick out
    // of the play area.
    bool mayEndAround(sf::Vector2f centre, float reach) const;

    int m_playerIndex;
    Swing m_start;
    sf::FloatRect m_chairRect;
    sf::Vector2f m_chairSize;
    // The chairs of the stack that stand still, and those that swing.
    std::vector<ColliderGeometry> m_standing;
    std::vector<SwingingChair> m_swinging;
    float m_stackTop;
    // Where each chair of the stack may be throughout the throw.
    std::vector<sf::FloatRect> m_stackReach;
    // All of m_stackReach together; empty when nothing stands.
    std::optional<sf::FloatRect> m_stackBounds;
    sf::Vector2f m_centreOffset;
    // How far the chair reaches from its centre, and from the point it swings about.
    float m_centreReach;
    float m_pivotReach;
    // Whether the hanging chair could ever touch the stack or leave the play area.
    bool m_hangingMayEnd;
    // The tracker's tests of one step, in steps flown.
    int m_testWork;
};

} // namespace kestrel
