#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace kestrel::gui
{

// The widget root every form file is loaded into.
class Gui
{
public:
    void setTarget(sf::RenderWindow& window);
    bool handleEvent(sf::Event event);
    void draw();

private:
    sf::RenderWindow* m_target = nullptr;
};

} // namespace kestrel::gui
