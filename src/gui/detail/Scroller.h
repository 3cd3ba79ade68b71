#pragma once

#include "gui/ScrollbarRenderer.h"
#include "gui/detail/FormNode.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <string>
#include <string_view>

namespace kestrel::gui
{

// The vertical scrollbar of a list box or text area: how far the content is scrolled, and the
// track and thumb the player can drag. It lives in a rectangle of its owner's coordinates.
class Scroller
{
public:
    enum class Policy
    {
        Automatic,
        Always,
        Never
    };

    // A form's scrollbar policy: Automatic, Always or Never; else false and a message naming the
    // property as given.
    static bool parsePolicy(std::string_view text, Policy& policy, std::string_view property,
                            std::string& error);

    void setPolicy(Policy policy) { m_policy = policy; }
    Policy getPolicy() const { return m_policy; }

    // How much content there is and how much of it fits; keeps the value in range.
    void setLengths(float contentLength, float viewportLength);
    float getValue() const { return m_value; }
    void setValue(float value);
    float getMaximumValue() const;
    // Whether the content overflows (and, unless the policy says never, the bar shows).
    bool isShown() const;
    bool isNeeded() const { return m_contentLength > m_viewportLength; }

    // Scrolls by wheel notches, each a few lines.
    void scrollWheel(float delta, float lineHeight);

    // Mouse input on the bar, points in the owner's coordinates; track is where the bar is drawn.
    bool mousePressed(sf::Vector2f point, sf::FloatRect track);
    void mouseMoved(sf::Vector2f point, sf::FloatRect track);
    void mouseReleased() { m_dragging = false; }
    bool isDragging() const { return m_dragging; }
    void setHover(bool hover) { m_hover = hover; }

    void draw(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect track,
              const ScrollbarRenderer& look, float opacity) const;

    // Reads a renderer's "Scrollbar { ... }" section.
    static bool loadRenderer(const FormNode& section, ScrollbarRenderer& look, std::string& error);

private:
    sf::FloatRect thumbRect(sf::FloatRect track) const;

    Policy m_policy = Policy::Automatic;
    float m_contentLength = 0;
    float m_viewportLength = 0;
    float m_value = 0;
    bool m_dragging = false;
    float m_dragOffset = 0;
    bool m_hover = false;
};

} // namespace kestrel::gui
