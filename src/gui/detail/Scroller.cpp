/*
 * Keeps a vertical scroll position between 0 and content length minus viewport length, and turns
 * wheel, click and drag input into new positions. setLengths should come first, since it re-clamps
 * the value. thumbRect works out the thumb's place and size from whatever track rectangle the
 * caller passes, so input handling and drawing must be given the same track. A press on the track
 * or thumb starts a drag that mouseMoved follows until mouseReleased. The policy decides whether
 * the bar shows at all, apart from whether the content overflows.
 */
#include "gui/detail/Scroller.h"

#include "gui/ValueParser.h"
#include "gui/detail/Shapes.h"

#include <algorithm>

namespace kestrel::gui
{

void Scroller::setLengths(float contentLength, float viewportLength)
{
    m_contentLength = std::max(0.f, contentLength);
    m_viewportLength = std::max(0.f, viewportLength);
    // Re-clamps the old value against the new lengths: a value of 300 with content 500 and
    // viewport 400 drops to 100.
    setValue(m_value);
}

void Scroller::setValue(float value)
{
    // getMaximumValue is never negative, so the clamp bounds stay ordered; when the content fits,
    // the value is pinned to 0.
    m_value = std::clamp(value, 0.f, getMaximumValue());
}

float Scroller::getMaximumValue() const
{
    return std::max(0.f, m_contentLength - m_viewportLength);
}

bool Scroller::isShown() const
{
    // Always shows the track even when nothing overflows (draw then skips the thumb); Never hides
    // the bar even when the content overflows.
    return m_policy == Policy::Always || (m_policy == Policy::Automatic && isNeeded());
}

void Scroller::scrollWheel(float delta, float lineHeight)
{
    // A positive delta lowers the value, and each notch moves three lines: a delta of 1 with
    // lineHeight 20 scrolls 60 towards the top.
    setValue(m_value - delta * 3 * lineHeight);
}

sf::FloatRect Scroller::thumbRect(sf::FloatRect track) const
{
    if (!isNeeded() || m_contentLength <= 0)
    {
        return track;
    }
    // The thumb is at least as long as the track is wide, and never under 12, but it is capped at
    // the track height: width 8 and height 200 give 12.
    const float minimumLength = std::min(track.height, std::max(track.width, 12.f));
    // Length follows the visible share: track 200, viewport 400 and content 1600 give 50, unless
    // the minimum is larger.
    const float length = std::max(minimumLength, track.height * m_viewportLength / m_contentLength);
    const float travel = track.height - length;
    const float maximum = getMaximumValue();
    // Value 0 puts the thumb at the top and the maximum puts it at the bottom: travel 150, value
    // 600 and maximum 1200 place it 75 below track.top.
    const float top = track.top + (maximum > 0 ? travel * m_value / maximum : 0.f);
    return {track.left, top, track.width, length};
}

bool Scroller::mousePressed(sf::Vector2f point, sf::FloatRect track)
{
    if (!isShown() || !track.contains(point))
    {
        return false;
    }
    // A shown bar with nothing to scroll still takes the click, but nothing moves and no drag
    // starts.
    if (!isNeeded())
    {
        return true;
    }
    sf::FloatRect thumb = thumbRect(track);
    if (!thumb.contains(point))
    {
        // A click on the track jumps there, centring the thumb under the mouse.
        const float travel = track.height - thumb.height;
        if (travel > 0)
        {
            // Maps the point so that the thumb's centre lands under the mouse; setValue clamps any
            // overshoot near either end.
            setValue((point.y - track.top - thumb.height / 2) / travel * getMaximumValue());
        }
        // The thumb is recomputed after the jump so that the drag offset is measured from where it
        // now sits.
        thumb = thumbRect(track);
    }
    m_dragging = true;
    // The offset keeps the grabbed spot of the thumb under the cursor for the rest of the drag.
    m_dragOffset = point.y - thumb.top;
    return true;
}

void Scroller::mouseMoved(sf::Vector2f point, sf::FloatRect track)
{
    if (!m_dragging)
    {
        return;
    }
    const sf::FloatRect thumb = thumbRect(track);
    const float travel = track.height - thumb.height;
    if (travel > 0)
    {
        // Reverses thumbRect's mapping: the thumb top the cursor implies becomes a fraction of the
        // travel, and that fraction scales the maximum value.
        setValue((point.y - m_dragOffset - track.top) / travel * getMaximumValue());
    }
}

void Scroller::draw(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect track,
                    const ScrollbarRenderer& look, float opacity) const
{
    if (!isShown())
    {
        return;
    }
    const Color& trackColor = m_hover ? firstSet(look.trackColorHover, look.trackColor) : look.trackColor;
    Shapes::fillRect(target, states, track, trackColor.toSfml(opacity));
    if (!isNeeded())
    {
        return;
    }
    const Color& thumbColor =
        m_hover || m_dragging ? firstSet(look.thumbColorHover, look.thumbColor) : look.thumbColor;
    sf::FloatRect thumb = thumbRect(track);
    // A slim thumb inside the track reads as a modern scrollbar.
    const float inset = std::min(3.f, track.width / 5);
    thumb.left += inset;
    thumb.width -= 2 * inset;
    thumb.top += inset;
    thumb.height -= 2 * inset;
    // A track too thin or short for the inset leaves the thumb undrawn.
    if (thumb.width <= 0 || thumb.height <= 0)
    {
        return;
    }
    sf::RenderStates thumbStates = states;
    thumbStates.transform.translate(thumb.left, thumb.top);
    // A corner radius of half the width rounds the thumb's ends fully; the default Outline and the
    // transparent border colour leave only the fill.
    Shapes::drawBox(target, thumbStates, {thumb.width, thumb.height}, Outline(), thumb.width / 2,
                    sf::Color::Transparent, thumbColor.toSfml(opacity));
}

bool Scroller::parsePolicy(std::string_view text, Policy& policy, std::string_view property,
                           std::string& error)
{
    return ValueParser::parseChoice(
        text, {{"automatic", Policy::Automatic}, {"always", Policy::Always}, {"never", Policy::Never}},
        policy, property, error);
}

bool Scroller::loadRenderer(const FormNode& section, ScrollbarRenderer& look, std::string& error)
{
    // Only the colours drawn here are read; the arrow and texture keys of the same section are
    // accepted and left alone.
    for (const auto& [key, value] : section.properties)
    {
        Color* target = nullptr;
        if (key == "TrackColor")
            target = &look.trackColor;
        else if (key == "TrackColorHover")
            target = &look.trackColorHover;
        else if (key == "ThumbColor")
            target = &look.thumbColor;
        else if (key == "ThumbColorHover")
            target = &look.thumbColorHover;
        // Keys other than the four colours leave target null and are skipped. The first bad colour
        // stops the loop with an error, and colours read before it stay written.
        if (target && !ValueParser::parseColor(value.text, *target, error))
        {
            return false;
        }
    }
    return true;
}

} // namespace kestrel::gui
