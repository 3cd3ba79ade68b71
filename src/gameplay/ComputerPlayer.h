#pragma once

#include "core/Random.h"
#include "gameplay/IActionSource.h"
#include "gameplay/PlayerView.h"
#include "gameplay/ThrowPredictor.h"
#include "gameplay/ThrowSearch.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrel
{

enum class ComputerStrength
{
    Easy,
    Normal,
    Hard,
};

// "Easy", "Normal" or "Hard".
const char* toString(ComputerStrength strength);
// From "easy", "normal" or "hard", in any case; nothing for anything else.
std::optional<ComputerStrength> computerStrengthFromString(const std::string& text);

// A player played by the computer. It acts only as a player does, through the actions it holds in
// each step, and sees only what a player sees (PlayerView): the swing and the stack. When its chair
// comes into its hand it waits a moment, as a person would, while it weighs up its throws with the
// game's own physics (ThrowSearch), a slice of the work per step; then it pumps for as long as it
// chose and lets go. The strengths differ as people do: in how far off their timing of the release
// may be, and in how safe a throw they go for. Its chance is its own generator's, seeded from the
// match's seed and its player index, so the game's draws are neither used nor looked at.
class ComputerPlayer : public IActionSource
{
public:
    // Search work per step: about 0.2 ms on the machines the game is made on. A search takes some
    // 80,000 to 150,000 units, so it is done well within the shortest pause.
    static constexpr int WorkPerStep = 20000;

    // What it made of its last throw, for the match runner's figures.
    struct ThrowRecord
    {
        // Some plan it looked at scores.
        bool scoringThrowExisted = false;
        ThrowPlan plan;
        // How far its timing was off the plan, in steps (positive: late).
        int timingError = 0;
        // The run of scoring releases the plan lies in; 0 when nothing scores.
        int windowWidth = 0;
    };

    ComputerPlayer(int playerIndex, ComputerStrength strength, std::uint64_t matchSeed);

    int getPlayerIndex() const { return m_playerIndex; }
    ComputerStrength getStrength() const { return m_strength; }

    // Called once per simulation step, in order, with what the player sees before the step; returns
    // the actions it holds in that step (bits of the stepped action table). It looks at the stack when it starts
    // weighing up a throw.
    std::uint32_t act(PlayerView& view);
    std::uint32_t actionsFor(std::uint64_t, PlayerView& view) override { return act(view); }

    // Set once it has chosen its throw.
    const std::optional<ThrowRecord>& getLastThrow() const { return m_lastThrow; }
    std::optional<bool> couldHaveScored() const override;

private:
    enum class Phase
    {
        // Its chair is not in its hand.
        Waiting,
        // Looking at the swing and thinking, not yet pumping.
        Thinking,
        // Pumping and letting go as planned.
        Throwing,
        // Let go; waits for the chair to leave its hand.
        Done,
    };

    void beginThrow(PlayerView& view);
    // Picks the plan from the finished search, with its strength's taste and timing error.
    void choosePlan();
    int timingError();

    int m_playerIndex;
    ComputerStrength m_strength;
    Random m_random;
    Phase m_phase = Phase::Waiting;
    // Steps since the chair came into its hand, the step about to come included.
    int m_step = 0;
    std::unique_ptr<ThrowSearch> m_search;
    // The chosen plan as its hands carry it out, off in its timing.
    ThrowPlan m_throw;
    std::optional<ThrowRecord> m_lastThrow;
};

} // namespace kestrel
