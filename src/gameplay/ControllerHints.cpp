#include "gameplay/ControllerHints.h"

#include "input/InputManager.h"

namespace kestrel
{

void ControllerHints::attach(const gui::Gui& gui)
{
    m_keyHints = {gui.get("PlayerOneKeyHints"), gui.get("PlayerTwoKeyHints")};
    m_padHints = {gui.get("PlayerOnePadHints"), gui.get("PlayerTwoPadHints")};
    m_hidden = {};
    update();
}

void ControllerHints::hideFor(int player)
{
    if (player < 0 || player >= static_cast<int>(m_hidden.size()))
        return;
    m_hidden[static_cast<std::size_t>(player)] = true;
    update();
}

void ControllerHints::update()
{
    const InputManager& input = InputManager::getInstance();
    for (std::size_t player = 0; player < m_padHints.size(); ++player)
    {
        if (m_hidden[player])
        {
            for (const auto& hints : {m_keyHints[player], m_padHints[player]})
            {
                if (hints)
                    hints->setVisible(false);
            }
            continue;
        }
        // Without the controller layout the keys stay, controller or not.
        if (!m_padHints[player])
            continue;
        const bool hasController = input.getControllerOfPlayer(static_cast<int>(player)).has_value();
        m_padHints[player]->setVisible(hasController);
        if (m_keyHints[player])
            m_keyHints[player]->setVisible(!hasController);
    }
}

} // namespace kestrel
