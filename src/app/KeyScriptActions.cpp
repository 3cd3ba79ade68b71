/*
 * Turns a key script into an action source: the KeyScriptPlayer feeds each step's events into this
 * object's own InputManager, and that manager's held mask becomes the step's actions.
 */
#include "app/KeyScriptActions.h"

#include <utility>

namespace kestrel
{

KeyScriptActions::KeyScriptActions(KeyScript script)
    : m_player(std::move(script), KeyScriptPlayer::Mode::OnlineSteps)
{
    m_input.bindSteppedActions();
}

std::uint32_t KeyScriptActions::actionsFor(std::uint64_t step, PlayerView&)
{
    return m_player.heldAtStep(
        static_cast<std::uint32_t>(step), [this](const sf::Event& event) { m_input.handleEvent(event); },
        m_input);
}

} // namespace kestrel
