/*
 * Implements the push button: a mouse release that follows a press on it, Space or Return, and a
 * navigator's Press all end in one press() call, which emits onPress with the current text.
 * Drawing resolves each renderer value for the widget's current state flags, fills a bordered box
 * or a texture, and then centres the text. The renderer starts as the default look; resetRenderer
 * swaps in the bare fallback, which bindRendererKeys then lets form keys write into.
 */
#include "gui/Button.h"

#include "gui/ValueParser.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>

namespace kestrel::gui
{

namespace
{

// Predicates used when resolving state values: a colour counts once it is given a value, a texture
// once loaded, a style once present, so resolve passes over entries left unset.
bool colorIsSet(const Color& color)
{
    return color.isSet();
}

bool textureIsSet(const Texture& texture)
{
    return texture.isLoaded();
}

bool styleIsSet(const std::optional<sf::Uint32>& style)
{
    return style.has_value();
}

} // namespace

// The default constructor reports the type name "Button"; subclasses pass their own through the
// protected constructor.
Button::Button() : Button("Button") {}

Button::Button(std::string type) : Widget(std::move(type))
{
    // Buttons start with auto size on; getContentSize below gives the size derived from text, font
    // and borders.
    setAutoSize(true);
}

Button::Ptr Button::create(const std::string& text)
{
    auto button = std::make_shared<Button>();
    button->setText(text);
    return button;
}

std::string Button::getText() const
{
    return TextLayout::toUtf8(m_text);
}

void Button::press()
{
    // Click, key and navigation presses all end here, so onPress carries the text, as UTF-8, at
    // the moment of the press.
    onPress.emit(getText());
}

bool Button::navigate(NavigationKey key)
{
    // Returning false on any other key tells the caller the button did not use it.
    if (key != NavigationKey::Press)
    {
        return false;
    }
    press();
    return true;
}

bool Button::isMouseOnWidget(sf::Vector2f point) const
{
    if (!Widget::isMouseOnWidget(point))
    {
        return false;
    }
    // Hit testing looks at the Normal texture only, whatever state the button is in. When
    // transparent-texture hits are on, a point over a transparent pixel of that image misses, so
    // clicks pass through the clear parts of a shaped image.
    const Texture& texture = m_renderer.texture[WidgetState::Normal];
    return !(usesTransparentTexture() && texture.isLoaded() && texture.isTransparentAt(point, getSize()));
}

void Button::mouseReleased(sf::Vector2f point, bool pressedHere)
{
    // Read before the base handler runs, so the check uses the down state from before this
    // release; a press needs the press to have started here and the button to still be down.
    const bool wasDown = isMouseDown();
    Widget::mouseReleased(point, pressedHere);
    if (pressedHere && wasDown)
    {
        press();
    }
}

bool Button::keyPressed(const sf::Event::KeyEvent& key)
{
    // Handled keys return true so the event is consumed; any other key returns false.
    if (key.code == sf::Keyboard::Space || key.code == sf::Keyboard::Return)
    {
        press();
        return true;
    }
    return false;
}

bool Button::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string&)
{
    if (key == "Text")
    {
        // The form value is parsed as a string before setText converts it from UTF-8.
        setText(ValueParser::parseString(value.text));
    }
    else if (key == "TextSize")
    {
        // Negative sizes clamp to 0, which makes the text fit the button's height; e.g. -5 becomes
        // 0.
        setTextSize(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    }
    // Keys other than Text and TextSize are accepted and left alone.
    return true;
}

void Button::resetRenderer()
{
    Widget::resetRenderer();
    // Fallback rather than defaultLook: a form's renderer section builds on black text and border
    // on white, not on the default greys.
    m_renderer = ButtonRenderer::fallback();
}

void Button::bindRendererKeys(RendererKeys& keys)
{
    keys.outline("Borders", m_renderer.borders)
        .color("TextColor", m_renderer.textColor)
        .color("BackgroundColor", m_renderer.backgroundColor)
        .color("BorderColor", m_renderer.borderColor)
        .texture("Texture", m_renderer.texture)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textOutline(m_renderer)
        .number("RoundedBorderRadius", m_renderer.roundedBorderRadius);
}

sf::Vector2f Button::getContentSize() const
{
    const Outline borders = m_renderer.borders;
    const auto font = getFont();
    // A size of 0 means fit to height, which needs a height; measuring with 13 keeps the content
    // size from depending on the size it computes.
    const unsigned int size = m_textSize > 0 ? m_textSize : 13;
    const float lineHeight = TextLayout::lineSpacing(font.get(), size);
    const sf::Uint32 style = m_renderer.textStyle[WidgetState::Normal].value_or(sf::Text::Regular);
    // Without a font the text adds no width, leaving only the padding and the borders.
    const float textWidth = font ? m_measured.width(m_text, *font, size, style) : 0.f;
    // Width pads the text by one line height, height is 1.25 line heights; e.g. text width 50,
    // line height 16 and borders of 1 all round give 68 by 22.
    return {textWidth + lineHeight + borders.left + borders.right,
            lineHeight * 1.25f + borders.top + borders.bottom};
}

unsigned int Button::getDrawnTextSize(sf::Vector2f innerSize) const
{
    if (m_textSize > 0)
    {
        return m_textSize;
    }
    // With size 0 the text is fitted to 80% of the inner height; e.g. an inner height of 30 asks
    // fitSize for 24.
    return TextLayout::fitSize(getFont().get(), innerSize.y * 0.8f);
}

void Button::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    // Borders are resolved against the current size before drawing; the inner rectangle is what
    // they leave.
    const Outline borders = m_renderer.borders.resolve(size);
    const StateFlags flags = getStateFlags();

    const Color& background = m_renderer.backgroundColor.resolve(flags, colorIsSet);
    const Color& border = m_renderer.borderColor.resolve(flags, colorIsSet);
    const Texture& texture = m_renderer.texture.resolve(flags, textureIsSet);
    const sf::Vector2f inner(size.x - borders.left - borders.right, size.y - borders.top - borders.bottom);

    // A loaded texture replaces the background: the box is drawn with a transparent fill so only
    // its border shows, and the image fills the inside, tinted white with alpha 255 times opacity,
    // e.g. 128 at opacity 0.5.
    if (texture.isLoaded())
    {
        Shapes::drawBox(target, states, size, borders, m_renderer.roundedBorderRadius, border.toSfml(opacity),
                        sf::Color::Transparent);
        texture.draw(target, states, sf::FloatRect(borders.left, borders.top, inner.x, inner.y),
                     sf::Color(255, 255, 255, Color::White.toSfml(opacity).a));
    }
    else
    {
        Shapes::drawBox(target, states, size, borders, m_renderer.roundedBorderRadius, border.toSfml(opacity),
                        background.toSfml(opacity));
    }

    const auto font = getFont();
    // Without a font or text there is nothing more to draw; the box is already done.
    if (!font || m_text.isEmpty())
    {
        return;
    }
    const unsigned int characterSize = getDrawnTextSize(inner);
    // Style resolves per state, then defaults to Regular when no state sets one.
    const sf::Uint32 style = m_renderer.textStyle.resolve(flags, styleIsSet).value_or(sf::Text::Regular);

    sf::Text& text = m_drawnText;
    text.setFont(*font);
    text.setString(m_text);
    text.setCharacterSize(characterSize);
    text.setStyle(style);
    text.setFillColor(m_renderer.textColor.resolve(flags, colorIsSet).toSfml(opacity));
    text.setOutlineThickness(m_renderer.textOutlineThickness);
    text.setOutlineColor(m_renderer.textOutlineColor.toSfml(opacity));

    // Centre the capital letters between top and bottom: looks centred whatever the string.
    const float width = m_measured.width(m_text, *font, characterSize, style);
    const float capital = TextLayout::capitalHeight(*font, characterSize, style);
    // Horizontally centred by measured width; vertically y = top + (inner.y + capital) / 2 -
    // characterSize, e.g. top 1, inner 30, capital 10 and size 13 give 8.
    const sf::Vector2f position(borders.left + (inner.x - width) / 2,
                                borders.top + (inner.y + capital) / 2 - static_cast<float>(characterSize));
    // Snapped to whole pixels after the transform so the glyphs are not placed between pixels.
    text.setPosition(TextLayout::snapToPixel(states.transform, position));
    target.draw(text, states);
}

} // namespace kestrel::gui
