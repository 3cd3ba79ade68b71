/*
 * Keeps the text as an sf::String and cuts it to the character limit on entry, then wraps it
 * lazily. Setters only clear m_linesValid; updateLayout rewraps when that flag is clear or the
 * width, scrollbar width, text size or font differ from the cached ones. It rebuilds m_lines and
 * the joined m_drawnText, and it always resizes the scroller. draw and getLines both go through
 * updateLayout, so wrapping happens on first use after a change.
 */
#include "gui/TextArea.h"

#include "gui/DefaultFont.h"
#include "gui/ValueParser.h"
#include "gui/detail/Clipping.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextBoxKeys.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrel::gui
{

TextArea::TextArea() : ScrollingWidget("TextArea")
{
    // The default size is 18 line heights by 10; a line height of 16 gives 288 by 160.
    const float lineHeight = TextLayout::lineSpacing(DefaultFont::get().get(), m_textSize);
    setSize(std::round(lineHeight * 18), std::round(lineHeight * 10));
}

TextArea::Ptr TextArea::create()
{
    return std::make_shared<TextArea>();
}

void TextArea::setText(const std::string& text)
{
    m_text = sf::String::fromUtf8(text.begin(), text.end());
    // A limit of 0 means none. Characters are counted in sf::String units, so a limit of 5 cuts
    // "hello world" to "hello".
    if (m_maximumCharacters > 0 && m_text.getSize() > m_maximumCharacters)
    {
        m_text.erase(m_maximumCharacters, m_text.getSize() - m_maximumCharacters);
    }
    // The signal fires even when the new text equals the old.
    m_linesValid = false;
    onTextChange.emit(getText());
}

std::string TextArea::getText() const
{
    return TextLayout::toUtf8(m_text);
}

void TextArea::setDefaultText(const std::string& text)
{
    m_defaultText = sf::String::fromUtf8(text.begin(), text.end());
}

std::string TextArea::getDefaultText() const
{
    return TextLayout::toUtf8(m_defaultText);
}

void TextArea::setTextSize(unsigned int size)
{
    // A size of 0 becomes 1.
    m_textSize = std::max(1u, size);
    m_linesValid = false;
}

void TextArea::setMaximumCharacters(std::size_t maximum)
{
    m_maximumCharacters = maximum;
    // setText does the cutting, so shrinking the limit below the text's length also fires
    // onTextChange.
    if (maximum > 0 && m_text.getSize() > maximum)
    {
        setText(getText());
    }
}

std::vector<std::string> TextArea::getLines() const
{
    // Rewraps first, so the lines match the current size, font and scrollbar.
    updateLayout();
    std::vector<std::string> lines;
    for (const sf::String& line : m_lines)
    {
        lines.push_back(TextLayout::toUtf8(line));
    }
    return lines;
}

TextArea::Geometry TextArea::updateLayout() const
{
    const auto font = getFont();
    const float lineHeight = TextLayout::lineSpacing(font.get(), m_textSize);
    // A line height of 18 gives a margin of 3 on each side.
    const float margin = std::round(lineHeight / 6);

    const sf::FloatRect inner = m_renderer.contentRect(getSize());

    // The scrollbar is never wider than the content area.
    const float barWidth = std::min(m_renderer.scrollbar.width, inner.width);
    const float fullWidth = inner.width - 2 * margin;
    if (!m_linesValid || fullWidth != m_wrappedWidth || barWidth != m_wrappedBarWidth ||
        m_wrappedSize != m_textSize || m_wrappedFont != font.get())
    {
        auto wrapAt = [&](float width)
        {
            m_lines =
                font ? TextLayout::wrap(m_text, *font, m_textSize, 0, width) : std::vector<sf::String>();
            // The scroller compares the wrapped text's height with the visible height, which
            // decides whether the bar is shown.
            m_scroller.setLengths(static_cast<float>(m_lines.size()) * lineHeight, inner.height);
        };
        // Wrapped at the full width first; if that overflows, the scrollbar takes its room.
        wrapAt(fullWidth);
        m_barShown = m_scroller.isShown();
        if (m_barShown)
        {
            // The narrower wrap can only add lines, and wrapAt updates the scroller's lengths
            // again.
            wrapAt(fullWidth - barWidth);
        }
        sf::String joined;
        for (std::size_t i = 0; i < m_lines.size(); ++i)
        {
            // The lines are joined with newlines so that a single sf::Text draws them all.
            joined += i == 0 ? m_lines[i] : sf::String("\n") + m_lines[i];
        }
        m_drawnText.setString(joined);
        m_linesValid = true;
        m_wrappedWidth = fullWidth;
        m_wrappedBarWidth = barWidth;
        m_wrappedSize = m_textSize;
        m_wrappedFont = font.get();
    }
    // This runs even on a cache hit, because the area's height and the line height are not part of
    // the cache check.
    m_scroller.setLengths(static_cast<float>(m_lines.size()) * lineHeight, inner.height);

    Geometry geometry;
    geometry.text =
        sf::FloatRect(inner.left + margin, inner.top, fullWidth - (m_barShown ? barWidth : 0), inner.height);
    if (m_barShown)
    {
        geometry.track =
            sf::FloatRect(inner.left + inner.width - barWidth, inner.top, barWidth, inner.height);
    }
    return geometry;
}

float TextArea::getLineHeight() const
{
    return TextLayout::lineSpacing(getFont().get(), m_textSize);
}

bool TextArea::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    // Unlike other widgets' messages, this one quotes the property's name.
    auto parsePolicy = [&](Scroller::Policy& policy)
    {
        // The message names the key in quotes.
        return Scroller::parsePolicy(value.text, policy, "'" + key + "'", error);
    };

    // An engaged result means the shared text-box code handled the key, and it holds whether that
    // succeeded.
    if (const std::optional<bool> read = readTextBoxKey(*this, key, value, error))
    {
        return *read;
    }
    if (key == "VerticalScrollbarPolicy")
    {
        Scroller::Policy policy = Scroller::Policy::Automatic;
        if (!parsePolicy(policy))
        {
            return false;
        }
        m_scroller.setPolicy(policy);
    }
    else if (key == "HorizontalScrollbarPolicy")
    {
        // Text wraps, so there is never anything to scroll sideways.
        Scroller::Policy ignored = Scroller::Policy::Automatic;
        // The value is still parsed, so a malformed policy is reported as an error.
        return parsePolicy(ignored);
    }
    // Keys that nothing handled are accepted without error.
    return true;
}

void TextArea::resetRenderer()
{
    Widget::resetRenderer();
    // This resets to a default-constructed renderer, not to defaultLook.
    m_renderer = TextAreaRenderer();
}

void TextArea::bindRendererKeys(RendererKeys& keys)
{
    keys.frame(m_renderer)
        .color("TextColor", m_renderer.textColor)
        .color("DefaultTextColor", m_renderer.defaultTextColor)
        .color("SelectedTextColor", m_renderer.selectedTextColor)
        .color("SelectedTextBackgroundColor", m_renderer.selectedTextBackgroundColor)
        .color("CaretColor", m_renderer.caretColor)
        .number("CaretWidth", m_renderer.caretWidth)
        .scrollbar(m_renderer.scrollbar);
}

void TextArea::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    Shapes::drawFrame(target, states, getSize(), m_renderer, m_renderer.backgroundColor, opacity);

    const Geometry geometry = updateLayout();
    m_scroller.draw(target, states, geometry.track, m_renderer.scrollbar, opacity);

    const auto font = getFont();
    if (!font)
    {
        return;
    }
    // Wrapped text that fits needs no cutting off, and clipping costs a view change.
    std::optional<Clipping> clipping;
    // A clip is set up only when the text overflows.
    if (m_scroller.isNeeded())
    {
        clipping.emplace(target, states.transform, m_renderer.contentRect(getSize()));
        // A zero-sized visible area leaves nothing to draw.
        if (clipping->isEmpty())
        {
            return;
        }
    }

    // The cached text is reused, but font and size are set again on every draw.
    sf::Text& text = m_drawnText;
    text.setFont(*font);
    text.setCharacterSize(m_textSize);
    if (m_text.isEmpty())
    {
        if (m_defaultText.isEmpty())
        {
            return;
        }
        // The hint is drawn at the top of the area, ignoring the scroll position.
        sf::Text hint(m_defaultText, *font, m_textSize);
        hint.setFillColor(m_renderer.defaultTextColor.toSfml(opacity));
        hint.setPosition(TextLayout::snapToPixel(states.transform, {geometry.text.left, geometry.text.top}));
        target.draw(hint, states);
        return;
    }

    // Lines above and below the area are cut off by the clipping.
    text.setFillColor(m_renderer.textColor.toSfml(opacity));
    // Shifting up by the scroller's value scrolls the text, and snapping to whole pixels keeps the
    // glyphs crisp.
    text.setPosition(TextLayout::snapToPixel(
        states.transform, {geometry.text.left, geometry.text.top - m_scroller.getValue()}));
    target.draw(text, states);
}

} // namespace kestrel::gui
