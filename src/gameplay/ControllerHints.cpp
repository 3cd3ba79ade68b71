/*
 * Finds each player's key and controller hint layouts on the gameplay screen, writes the name of
 * every bound key on its caps, and picks which layout shows. attach gathers the widgets, clears
 * the hidden flags, writes the caps and then calls update. hideFor and update share m_hidden, and
 * a hidden player stays hidden whatever controller it has, until the next attach.
 */
#include "gameplay/ControllerHints.h"

#include "gui/Label.h"
#include "input/InputManager.h"
#include "input/KeyNames.h"

#include <string>

namespace kestrel
{

void ControllerHints::attach(const gui::Gui& gui)
{
    m_keyHints = {gui.get("PlayerOneKeyHints"), gui.get("PlayerTwoKeyHints")};
    m_padHints = {gui.get("PlayerOnePadHints"), gui.get("PlayerTwoPadHints")};
    // A player hidden in the last match, such as the computer's, shows again once the screen is
    // attached anew.
    m_hidden = {};
    writeBoundKeys(gui);
    update();
}

void ControllerHints::hideFor(int player)
{
    // Only players 0 and 1 have hints; any other index changes nothing.
    if (player < 0 || player >= static_cast<int>(m_hidden.size()))
        return;
    m_hidden[static_cast<std::size_t>(player)] = true;
    update();
}

// Longer names get smaller text: two characters or fewer give 26, three give 19, four give 15 and
// five or more give 12.
unsigned int ControllerHints::keyCapTextSize(std::size_t characters)
{
    if (characters <= 2)
        return 26;
    if (characters == 3)
        return 19;
    return characters == 4 ? 15 : 12;
}

void ControllerHints::writeBoundKeys(const gui::Gui& gui)
{
    // The cap's name in the form for each action the hints show.
    const std::pair<const char*, const char*> actions[] = {{"Impulse", "Swing"}, {"ReleaseChair", "Release"}};
    const InputManager& input = InputManager::getInstance();
    for (int player = 0; player < 2; ++player)
    {
        for (const auto& [action, cap] : actions)
        {
            // The input manager stores the key as an integer, so it is cast back to SFML's key
            // type.
            const auto key = static_cast<sf::Keyboard::Key>(input.getKeyForAction(action, player));
            const std::string name(keyCapLabel(key));
            for (const char* layout : {"Key", "PadKey"})
            {
                // For example, player 1 with "PadKey" and "Release" gives
                // "PlayerTwoPadKeyReleaseName".
                const std::string labelName =
                    std::string(player == 0 ? "PlayerOne" : "PlayerTwo") + layout + cap + "Name";
                // A screen without this label is skipped, so a layout missing some caps still gets
                // the others.
                if (const auto label = gui.get<gui::Label>(labelName))
                {
                    label->setText(name);
                    label->setTextSize(keyCapTextSize(name.size()));
                }
            }
        }
    }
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
        // The controller is checked on every update, so plugging in or pulling out a pad switches
        // the layout at the next call.
        const bool hasController = input.getControllerOfPlayer(static_cast<int>(player)).has_value();
        m_padHints[player]->setVisible(hasController);
        if (m_keyHints[player])
            m_keyHints[player]->setVisible(!hasController);
    }
}

} // namespace kestrel
