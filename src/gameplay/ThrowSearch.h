#pragma once

#include "gameplay/ThrowPredictor.h"

#include <SFML/Graphics/Rect.hpp>
#include <optional>
#include <vector>

namespace kestrel
{

// Looks for throws that score, the way a player weighs them up: hold "Impulse" for so many steps,
// then let go at the right moment. Every plan it considers starts pumping at the same step; it tries
// each pump length and each release step after it, and keeps, per pump length, the runs of release
// steps that score. The work is done in slices (advance), so that it can be spread over steps.
//
// A cheap look at the chair's path (the parabola its centre follows, in real numbers) rules out
// releases whose chair cannot come near the stack's top; the others are predicted exactly.
class ThrowSearch
{
public:
    // Pump lengths tried (0 to this), and release steps tried after the pump ends.
    static constexpr int MaxPumpSteps = 100;
    static constexpr int MaxCoastSteps = 150;

    // With one pump length, the release steps from first to last all score.
    struct ScoringWindow
    {
        int pumpSteps = 0;
        int firstRelease = 0;
        int lastRelease = 0;

        int width() const { return lastRelease - firstRelease + 1; }
    };

    // view must show the chair in hand; plans begin pumping at step pumpFrom.
    ThrowSearch(const PlayerView& view, int pumpFrom);

    // Searches on for about workUnits units of work, a unit being about a step of a flight; true once
    // the search is complete.
    bool advance(int workUnits);
    bool isComplete() const { return m_pumpSteps > MaxPumpSteps; }

    int getPumpFrom() const { return m_pumpFrom; }
    const std::vector<ScoringWindow>& getScoringWindows() const { return m_windows; }
    // When nothing scores: the release whose chair's path comes nearest the stack's top, if any
    // release sends the chair towards it at all.
    std::optional<ThrowPlan> getNearestMiss() const;
    const ThrowPredictor& getPredictor() const { return m_predictor; }

    ThrowPlan planOf(int pumpSteps, int releaseStep) const
    {
        return ThrowPlan{m_pumpFrom, pumpSteps, releaseStep};
    }

private:
    // What the path of a chair let go from this swing promises, in real numbers.
    struct PathLook
    {
        bool mayTouchTop = false;
        // How far, in height, its centre passes from where a chair standing on the top has it, when it
        // passes over the top's middle at all; -1 when it does not.
        double missBy = -1.0;
    };

    PathLook lookAtPath(const ThrowPredictor::Swing& swing) const;
    // Tries the release at the next coasting step of the current pump length.
    int tryRelease();
    void nextPumpLength();

    ThrowPredictor m_predictor;
    int m_pumpFrom;
    // The stack's top chairs, and that box widened by what a chair reaches from its centre.
    sf::FloatRect m_topRegion;
    bool m_hasTop = false;
    sf::FloatRect m_nearTop;
    // 1 when the top lies to the right of wherever the hanging chair can be, -1 to its left, else 0.
    int m_topSide = 0;
    // Where the centre of a chair standing on the top would be.
    float m_aimHeight;
    sf::Vector2f m_centreOffset;

    // The swing after the pump of the current length, and after coasting on from there.
    ThrowPredictor::Swing m_pumped;
    ThrowPredictor::Swing m_coasting;
    int m_pumpSteps = 0;
    int m_coastSteps = 0;
    // The hanging chair ended its throw (touched the stack or left) before the step about to come.
    bool m_pumpedEnded = false;
    bool m_coastingEnded = false;
    bool m_started = false;
    // The run of scoring releases still open for the current pump length.
    int m_runStart = -1;

    std::vector<ScoringWindow> m_windows;
    ThrowPlan m_nearestMiss;
    double m_nearestMissBy = -1.0;
};

} // namespace kestrel
