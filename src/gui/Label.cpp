/*
 * Label shows text broken into lines, drawn inside a frame from Shapes::drawFrame. getLines wraps
 * and measures the text, and caches the result until the text, font, size, style or wrap width
 * changes; getContentSize and draw both read that cache. An auto-sized label wraps at the maximum
 * text width and draws unclipped. A fixed-size label wraps at its content width and is clipped to
 * the area inside its padding.
 */
#include "gui/Label.h"

#include "gui/ValueParser.h"
#include "gui/detail/Clipping.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Scroller.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrel::gui
{

namespace
{

// Text does not touch the label's edges: a tenth of a line on either side.
float sideMargin(const sf::Font* font, unsigned int size)
{
    // A line spacing of 24 gives round(2.4) = 2 pixels on each side.
    return std::round(TextLayout::lineSpacing(font, size) / 10);
}

} // namespace

Label::Label() : Widget("Label")
{
    // Labels start out sized to their text.
    Widget::setAutoSize(true);
}

Label::Ptr Label::create(const std::string& text)
{
    auto label = std::make_shared<Label>();
    label->setText(text);
    return label;
}

std::string Label::getText() const
{
    return TextLayout::toUtf8(m_text);
}

bool Label::isMouseOnWidget(sf::Vector2f point) const
{
    // With IgnoreMouseEvents set, the label never counts as under the mouse.
    return !m_ignoreMouseEvents && Widget::isMouseOnWidget(point);
}

bool Label::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    if (key == "Text")
    {
        setText(ValueParser::parseString(value.text));
    }
    else if (key == "TextSize")
    {
        // Negative sizes become 0 instead of wrapping to a huge unsigned value: -5 gives 0.
        setTextSize(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    }
    else if (key == "HorizontalAlignment")
    {
        // The parser's result is returned directly, so an unknown value fails the property with
        // the parser's error.
        return ValueParser::parseChoice(value.text,
                                        {{"left", HorizontalAlignment::Left},
                                         {"center", HorizontalAlignment::Center},
                                         {"right", HorizontalAlignment::Right}},
                                        m_horizontalAlignment, key, error);
    }
    else if (key == "VerticalAlignment")
    {
        return ValueParser::parseChoice(value.text,
                                        {{"top", VerticalAlignment::Top},
                                         {"center", VerticalAlignment::Center},
                                         {"bottom", VerticalAlignment::Bottom}},
                                        m_verticalAlignment, key, error);
    }
    else if (key == "AutoSize")
    {
        bool autoSize = false;
        if (!ValueParser::parseBool(value.text, autoSize, error))
        {
            return false;
        }
        // Only true changes anything; false leaves the label as it is, and labels start
        // auto-sized.
        if (autoSize)
        {
            setAutoSize(true);
        }
    }
    else if (key == "MaximumTextWidth")
    {
        m_maximumTextWidth = ValueParser::toFloat(value.text);
    }
    else if (key == "IgnoreMouseEvents")
    {
        return ValueParser::parseBool(value.text, m_ignoreMouseEvents, error);
    }
    else if (key == "ScrollbarPolicy")
    {
        // Checked, but a label shows no scrollbar.
        Scroller::Policy ignored = Scroller::Policy::Automatic;
        return Scroller::parsePolicy(value.text, ignored, key, error);
    }
    // Keys not listed here are accepted and change nothing.
    return true;
}

void Label::resetRenderer()
{
    Widget::resetRenderer();
    m_renderer = LabelRenderer();
}

void Label::bindRendererKeys(RendererKeys& keys)
{
    keys.color("TextColor", m_renderer.textColor)
        .frame(m_renderer)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textOutline(m_renderer)
        .scrollbar(m_renderer.scrollbar);
}

const std::vector<Label::Line>& Label::getLines(const sf::Font& font, float wrapWidth) const
{
    Wrapped& cache = m_wrapped;
    // Every input of the wrap is compared, the text included, so no setter has to clear the cache.
    if (cache.valid && cache.font == &font && cache.size == m_textSize &&
        cache.style == m_renderer.textStyle && cache.wrapWidth == wrapWidth && cache.text == m_text)
    {
        return cache.lines;
    }
    cache.valid = true;
    cache.text = m_text;
    cache.font = &font;
    cache.size = m_textSize;
    cache.style = m_renderer.textStyle;
    cache.wrapWidth = wrapWidth;
    cache.lines.clear();
    // Each line is measured once here, so draw and getContentSize can size and align lines without
    // measuring them again.
    for (const sf::String& line : TextLayout::wrap(m_text, font, m_textSize, m_renderer.textStyle, wrapWidth))
    {
        cache.lines.push_back({line, TextLayout::measureLine(line, font, m_textSize, m_renderer.textStyle)});
    }
    return cache.lines;
}

sf::Vector2f Label::getContentSize() const
{
    const auto font = getFont();
    const Outline& borders = m_renderer.borders;
    const Outline& padding = m_renderer.padding;
    const float lineHeight = TextLayout::lineSpacing(font.get(), m_textSize);
    float width = 0;
    std::size_t lineCount = 1;
    // With no font or no text the count stays 1, so an empty label still keeps the height of one
    // line.
    if (font && !m_text.isEmpty())
    {
        // Wraps at the maximum text width whatever the label's current size, giving the size the
        // text itself asks for.
        const auto& lines = getLines(*font, m_maximumTextWidth);
        for (const Line& line : lines)
        {
            width = std::max(width, line.width);
        }
        lineCount = lines.size();
    }
    // The width is rounded up to a whole pixel: lines of 40.3 and 52.6 give 53, plus both margins,
    // the borders and the padding.
    return {std::ceil(width) + 2 * sideMargin(font.get(), m_textSize) + borders.left + borders.right +
                padding.left + padding.right,
            lineHeight * static_cast<float>(lineCount) + borders.top + borders.bottom + padding.top +
                padding.bottom};
}

void Label::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    const Outline padding = m_renderer.padding.resolve(size);
    // The returned area is inside the borders; the padding and the side margins are then taken off
    // it for the text.
    const sf::FloatRect inside =
        Shapes::drawFrame(target, states, size, m_renderer, m_renderer.backgroundColor, opacity);

    const auto font = getFont();
    if (!font || m_text.isEmpty())
    {
        return;
    }

    const float margin = sideMargin(font.get(), m_textSize);
    const sf::FloatRect content(inside.left + padding.left + margin, inside.top + padding.top,
                                inside.width - padding.left - padding.right - 2 * margin,
                                inside.height - padding.top - padding.bottom);
    // getContentSize sized an auto-sized label at the maximum text width. Wrapping at that same
    // width here reuses the cached lines and keeps the same breaks.
    const float wrapWidth = isAutoSized() ? m_maximumTextWidth : content.width;
    const auto& lines = getLines(*font, wrapWidth);
    const float lineHeight = TextLayout::lineSpacing(font.get(), m_textSize);
    const float textHeight = lineHeight * static_cast<float>(lines.size());

    float top = content.top;
    // Centring content 100 high with two lines of spacing 20 moves the top down by (100 - 40) / 2
    // = 30.
    if (m_verticalAlignment == VerticalAlignment::Center)
        top += (content.height - textHeight) / 2;
    else if (m_verticalAlignment == VerticalAlignment::Bottom)
        top += content.height - textHeight;

    // A label sized to its text has nothing to cut off, and clipping costs a view change.
    std::optional<Clipping> clipping;
    if (!isAutoSized())
    {
        // The clip is the area inside the padding, which still includes the side margins.
        clipping.emplace(target, states.transform, padding.inset(inside));
        // None of the label is visible on the target, so no text is set up or drawn.
        if (clipping->isEmpty())
        {
            return;
        }
    }

    // One sf::Text per line is kept in a member across draws and refreshed from the current
    // settings each time.
    m_lineTexts.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        sf::Text& text = m_lineTexts[i];
        text.setFont(*font);
        text.setString(lines[i].text);
        text.setCharacterSize(m_textSize);
        text.setStyle(m_renderer.textStyle);
        text.setFillColor(m_renderer.textColor.toSfml(opacity));
        text.setOutlineThickness(m_renderer.textOutlineThickness);
        text.setOutlineColor(m_renderer.textOutlineColor.toSfml(opacity));

        const float width = lines[i].width;
        float left = content.left;
        if (m_horizontalAlignment == HorizontalAlignment::Center)
            left += (content.width - width) / 2;
        else if (m_horizontalAlignment == HorizontalAlignment::Right)
            left += content.width - width;
        // The position goes through the transform and snapToPixel before use, so the line is
        // placed on whole pixels.
        text.setPosition(
            TextLayout::snapToPixel(states.transform, {left, top + lineHeight * static_cast<float>(i)}));
        target.draw(text, states);
    }
}

} // namespace kestrel::gui
