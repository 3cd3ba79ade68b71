#include "gui/Gui.h"

namespace kestrel::gui
{

void Gui::setTarget(sf::RenderWindow& window)
{
    m_target = &window;
}

bool Gui::handleEvent(sf::Event)
{
    return true;
}

void Gui::draw()
{
}

} // namespace kestrel::gui
