/*
 * Feeds a key script's changes to an event sink and keeps in m_nextFrame the first frame not fed
 * yet. playFrame and playUpToStep both go through playUpTo, each only in its own mode. heldAtStep
 * feeds a step, then reads the held actions from the input manager the sink writes to.
 */
#include "app/KeyScriptPlayer.h"

#include "input/InputManager.h"

#include <utility>

namespace kestrel
{

KeyScriptPlayer::KeyScriptPlayer(KeyScript script, Mode mode) : m_script(std::move(script)), m_mode(mode) {}

void KeyScriptPlayer::playFrame(const EventSink& sink)
{
    if (m_mode == Mode::Frames)
        playUpTo(m_nextFrame, sink);
}

void KeyScriptPlayer::playUpToStep(std::uint32_t step, const EventSink& sink)
{
    // Asking again for a step already fed does nothing.
    if (m_mode == Mode::OnlineSteps && step >= m_nextFrame)
        playUpTo(step, sink);
}

std::uint32_t KeyScriptPlayer::heldAtStep(std::uint32_t step, const EventSink& sink,
                                          const InputManager& input)
{
    playUpToStep(step, sink);
    return input.getLocallyHeldMask();
}

void KeyScriptPlayer::restart()
{
    m_script.rewind();
    m_nextFrame = 0;
}

void KeyScriptPlayer::playUpTo(std::uint64_t frame, const EventSink& sink)
{
    // The script hands out the changes of every frame up to this one, in file order.
    for (const KeyScript::Change& change : m_script.takeChangesOfFrame(frame))
        sink(change.event);
    m_nextFrame = frame + 1;
}

} // namespace kestrel
