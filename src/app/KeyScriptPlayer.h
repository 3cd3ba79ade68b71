#pragma once

#include "app/KeyScript.h"

#include <SFML/Window/Event.hpp>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrel
{

class InputManager;

// Plays a key script into a game, in one of two modes. By frames, each frame of the game takes the
// script's changes of that frame and advances by exactly one fixed step (FixedStepClock), so a match
// plays again the same however slowly the machine draws. By online steps, the script's frames are the
// steps of a match played in fixed steps (online, or against the computer), asked for as the match
// samples this game's input, and the clock keeps time.
class KeyScriptPlayer
{
public:
    enum class Mode
    {
        Frames,
        OnlineSteps,
    };

    // Takes each change as the window event a real key or controller would give.
    using EventSink = std::function<void(const sf::Event&)>;

    KeyScriptPlayer(KeyScript script, Mode mode);

    Mode getMode() const { return m_mode; }
    // The seed the game's random generator starts from, if the script gives one.
    std::optional<unsigned> getSeed() const { return m_script.getSeed(); }
    // By frames, every frame lasts one fixed step, whatever time it took.
    bool hasFixedFrameTime() const { return m_mode == Mode::Frames; }

    // By frames: feeds the next frame's changes. By online steps it does nothing.
    void playFrame(const EventSink& sink);
    // By online steps: feeds the changes of every step up to this one that were not fed yet. By
    // frames it does nothing.
    void playUpToStep(std::uint32_t step, const EventSink& sink);
    // By online steps: the stepped actions held in this step, once its changes went into sink, by
    // the keys and controllers of input, the input manager that sink feeds.
    std::uint32_t heldAtStep(std::uint32_t step, const EventSink& sink, const InputManager& input);

    bool isFinished() const { return m_script.isFinished(); }
    // From the first frame again: online, every match on a connection plays the script.
    void restart();

private:
    void playUpTo(std::uint64_t frame, const EventSink& sink);

    KeyScript m_script;
    Mode m_mode;
    // The first frame or step whose changes have not been fed.
    std::uint64_t m_nextFrame = 0;
};

} // namespace kestrel
