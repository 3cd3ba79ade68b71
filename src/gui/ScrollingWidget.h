#pragma once

#include "gui/Widget.h"
#include "gui/detail/Scroller.h"

#include <SFML/Graphics/Rect.hpp>
#include <string>
#include <utility>

namespace kestrel::gui
{

// A widget whose content scrolls up and down under a scrollbar at its right edge (list boxes and
// text areas): the mouse drags the bar and turns the wheel here, the content is the widget's own.
class ScrollingWidget : public Widget
{
public:
    // How far the content is scrolled, in pixels from the top.
    float getScrollbarValue() const;
    void setScrollbarValue(float value);

    void mousePressed(sf::Vector2f point) override;
    void mouseReleased(sf::Vector2f point, bool pressedHere) override;
    void mouseMoved(sf::Vector2f point) override;
    void mouseLeft() override;
    void mouseNoLongerDown() override;
    bool mouseWheelScrolled(float delta, sf::Vector2f point) override;
    void resetMouseState() override;

protected:
    explicit ScrollingWidget(std::string type) : Widget(std::move(type)) {}

    // Brings the scrollbar up to date with the content and the size; returns where its track is
    // (empty while it is hidden).
    virtual sf::FloatRect updateScrollbar() const = 0;
    // How far one line of content is, for the wheel.
    virtual float getLineHeight() const = 0;
    // A press on the content, not on the scrollbar.
    virtual void contentPressed(sf::Vector2f) {}

    mutable Scroller m_scroller;
};

} // namespace kestrel::gui
