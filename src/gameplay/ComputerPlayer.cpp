#include "gameplay/ComputerPlayer.h"

#include "input/SteppedAction.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kestrel
{

namespace
{

// How a strength throws: how often its release is off the plan (in percent of its throws) and by
// how many steps at most, either way; and the narrowest run of scoring releases it settles for
// when a quicker throw is to be had (0: it takes the widest run there is).
struct Manner
{
    int offPercent;
    int mostOff;
    int narrowestWindow;
};

Manner mannerOf(ComputerStrength strength)
{
    switch (strength)
    {
    case ComputerStrength::Easy:
        return Manner{85, 4, 1};
    case ComputerStrength::Normal:
        return Manner{70, 3, 3};
    case ComputerStrength::Hard:
        break;
    }
    return Manner{30, 1, 0};
}

// A person waits a moment before pumping: 0.3 to 0.7 s.
constexpr int ShortestPause = 18;
constexpr int PauseSpread = 25;
// Without any throw towards the stack: a fair pump, let go as it ends.
constexpr int DefaultPumpSteps = 50;

int middleOf(const ThrowSearch::ScoringWindow& window)
{
    return (window.firstRelease + window.lastRelease) / 2;
}

} // namespace

const char* toString(ComputerStrength strength)
{
    switch (strength)
    {
    case ComputerStrength::Easy:
        return "Easy";
    case ComputerStrength::Normal:
        return "Normal";
    case ComputerStrength::Hard:
        break;
    }
    return "Hard";
}

std::optional<ComputerStrength> computerStrengthFromString(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const ComputerStrength strength :
         {ComputerStrength::Easy, ComputerStrength::Normal, ComputerStrength::Hard})
    {
        std::string name = toString(strength);
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (name == lower)
        {
            return strength;
        }
    }
    return std::nullopt;
}

ComputerPlayer::ComputerPlayer(int playerIndex, ComputerStrength strength, std::uint64_t matchSeed)
    : m_playerIndex(playerIndex)
    , m_strength(strength)
{
    // Each player's own sequence, apart from the game's and from the other player's.
    m_random.seed(matchSeed ^ (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(playerIndex + 1)));
}

std::uint32_t ComputerPlayer::act(PlayerView& view)
{
    if (!view.chairInHand)
    {
        m_phase = Phase::Waiting;
        m_search.reset();
        return 0;
    }
    if (m_phase == Phase::Waiting)
    {
        beginThrow(view);
    }
    const int step = m_step++;

    if (m_phase == Phase::Thinking)
    {
        if (!m_search->isComplete())
        {
            m_search->advance(WorkPerStep);
        }
        if (step < m_search->getPumpFrom())
        {
            return 0;
        }
        if (!m_search->isComplete())
        {
            // Still thinking when it meant to start: it looks again from here.
            beginThrow(view);
            m_step = 1;
            return 0;
        }
        choosePlan();
        m_phase = Phase::Throwing;
    }
    if (m_phase != Phase::Throwing)
    {
        return 0;
    }

    const std::uint32_t actions = m_throw.actionsAt(step);
    if ((actions & ReleaseChairAction) != 0)
    {
        m_phase = Phase::Done;
        m_search.reset();
    }
    return actions;
}

std::optional<bool> ComputerPlayer::couldHaveScored() const
{
    if (!m_lastThrow)
    {
        return std::nullopt;
    }
    return m_lastThrow->scoringThrowExisted;
}

void ComputerPlayer::beginThrow(PlayerView& view)
{
    view.lookAtStack();
    m_phase = Phase::Thinking;
    m_step = 0;
    const int pause = ShortestPause + m_random.below(PauseSpread);
    m_search = std::make_unique<ThrowSearch>(view, pause);
}

void ComputerPlayer::choosePlan()
{
    const Manner manner = mannerOf(m_strength);
    const std::vector<ThrowSearch::ScoringWindow>& windows = m_search->getScoringWindows();
    ThrowRecord record;
    record.scoringThrowExisted = !windows.empty();
    record.windowWidth = 0;

    const ThrowSearch::ScoringWindow* chosen = nullptr;
    for (const ThrowSearch::ScoringWindow& window : windows)
    {
        // The quickest throw wide enough for its taste; without a taste for one, the widest.
        const bool better = manner.narrowestWindow > 0 ? window.width() >= manner.narrowestWindow &&
                                                             (!chosen || middleOf(window) < middleOf(*chosen))
                                                       : !chosen || window.width() > chosen->width();
        if (better)
        {
            chosen = &window;
        }
    }
    if (!chosen && !windows.empty())
    {
        chosen = &*std::max_element(windows.begin(), windows.end(),
                                    [](const auto& a, const auto& b) { return a.width() < b.width(); });
    }

    const int pumpFrom = m_search->getPumpFrom();
    ThrowPlan plan;
    if (chosen)
    {
        plan = m_search->planOf(chosen->pumpSteps, middleOf(*chosen));
        record.windowWidth = chosen->width();
    }
    else if (const auto nearest = m_search->getNearestMiss())
    {
        plan = *nearest;
    }
    else
    {
        plan = m_search->planOf(DefaultPumpSteps, pumpFrom + DefaultPumpSteps);
    }

    record.plan = plan;
    record.timingError = timingError();
    m_throw = plan;
    m_throw.releaseStep = std::max(plan.releaseStep + record.timingError, pumpFrom);
    m_lastThrow = record;
}

int ComputerPlayer::timingError()
{
    const Manner manner = mannerOf(m_strength);
    // Always three draws, whatever comes of them.
    const bool off = m_random.below(100) < manner.offPercent;
    const int steps = 1 + m_random.below(manner.mostOff);
    const bool early = m_random.below(2) == 0;
    return off ? (early ? -steps : steps) : 0;
}

} // namespace kestrel
