/*
 * Routes mouse input between the scroller and the derived widget's content. Each handler that
 * needs the track calls updateScrollbar first, so the scroller works with the current content
 * length and size before it reacts.
 */
#include "gui/ScrollingWidget.h"

namespace kestrel::gui
{

float ScrollingWidget::getScrollbarValue() const
{
    updateScrollbar();
    return m_scroller.getValue();
}

void ScrollingWidget::setScrollbarValue(float value)
{
    updateScrollbar();
    m_scroller.setValue(value);
}

void ScrollingWidget::mousePressed(sf::Vector2f point)
{
    Widget::mousePressed(point);
    // The scroller gets the first claim on a press; only a press it does not take reaches
    // contentPressed.
    if (!m_scroller.mousePressed(point, updateScrollbar()))
    {
        contentPressed(point);
    }
}

void ScrollingWidget::mouseReleased(sf::Vector2f point, bool pressedHere)
{
    Widget::mouseReleased(point, pressedHere);
    m_scroller.mouseReleased();
}

void ScrollingWidget::mouseMoved(sf::Vector2f point)
{
    const sf::FloatRect track = updateScrollbar();
    m_scroller.mouseMoved(point, track);
    m_scroller.setHover(m_scroller.isShown() && track.contains(point));
}

void ScrollingWidget::mouseLeft()
{
    Widget::mouseLeft();
    m_scroller.setHover(false);
}

void ScrollingWidget::mouseNoLongerDown()
{
    Widget::mouseNoLongerDown();
    m_scroller.mouseReleased();
}

bool ScrollingWidget::mouseWheelScrolled(float delta, sf::Vector2f)
{
    updateScrollbar();
    // When the content fits, false reports the wheel as unhandled.
    if (!m_scroller.isNeeded())
    {
        return false;
    }
    m_scroller.scrollWheel(delta, getLineHeight());
    return true;
}

void ScrollingWidget::resetMouseState()
{
    Widget::resetMouseState();
    m_scroller.mouseReleased();
    m_scroller.setHover(false);
}

} // namespace kestrel::gui
