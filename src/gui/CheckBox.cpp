/*
 * Implements the check box: clicks, Space or Return and a navigator's Press all toggle through
 * setChecked, the only place that fires the signals. Drawing picks an image or a bordered box,
 * adds a two-stroke tick when checked and no checked image exists, then writes the text to the
 * right of the box and records where it ends. isMouseOnWidget reads that recorded end, so the
 * clickable text area follows the last draw. bindRendererKeys builds form keys from the suffix
 * table and binds them to the renderer's checked and unchecked looks.
 */
#include "gui/CheckBox.h"

#include "gui/ValueParser.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace kestrel::gui
{

namespace
{

// Predicates for CheckBoxValues lookups: an unset colour or unloaded texture is passed over for
// the next look.
bool isCheckBoxColorSet(const Color& color)
{
    return color.isSet();
}

bool isCheckBoxTextureSet(const Texture& texture)
{
    return texture.isLoaded();
}

struct CheckBoxKeySuffix
{
    const char* suffix;
    CheckBoxState state;
};

// Order matters: bindCheckBoxColors takes the first n entries, so 3 gives Normal, Hover and
// Disabled, and 4 adds Focused.
constexpr std::array<CheckBoxKeySuffix, 4> CheckBoxKeySuffixes = {{{"", CheckBoxState::Normal},
                                                                   {"Hover", CheckBoxState::Hover},
                                                                   {"Disabled", CheckBoxState::Disabled},
                                                                   {"Focused", CheckBoxState::Focused}}};

// Binds "<base><suffix>" and "<base>Checked<suffix>" for the looks the form files give that part.
void bindCheckBoxColors(RendererKeys& keys, const std::string& base, CheckBoxValues<Color>& field,
                        std::size_t looks, bool checkedLooks)
{
    // E.g. base BorderColor with 4 looks and checked looks binds 8 keys: BorderColor,
    // BorderColorChecked, BorderColorHover, BorderColorCheckedHover, and so on up to
    // BorderColorCheckedFocused.
    for (std::size_t i = 0; i < looks; ++i)
    {
        const CheckBoxKeySuffix& look = CheckBoxKeySuffixes[i];
        keys.color((base + look.suffix).c_str(), field.at(false, look.state));
        if (checkedLooks)
        {
            keys.color((base + "Checked" + look.suffix).c_str(), field.at(true, look.state));
        }
    }
}

} // namespace

CheckBox::CheckBox() : Widget("CheckBox")
{
    // The widget's size is the box alone, 24 by 24; the text is drawn outside it.
    setSize(24, 24);
}

CheckBox::Ptr CheckBox::create(const std::string& text)
{
    auto checkBox = std::make_shared<CheckBox>();
    checkBox->setText(text);
    return checkBox;
}

void CheckBox::setText(const std::string& text)
{
    m_text = sf::String::fromUtf8(text.begin(), text.end());
    // The recorded text end belongs to the old text, so the hit area shrinks to the box until the
    // next draw measures the new one.
    m_drawnTextRight = 0;
}

std::string CheckBox::getText() const
{
    return TextLayout::toUtf8(m_text);
}

void CheckBox::setChecked(bool checked)
{
    // Setting the current state does nothing, so the signals report only real changes.
    if (checked == m_checked)
    {
        return;
    }
    // Stored before emitting so handlers calling isChecked see the new state; onCheck or onUncheck
    // fires first, then onChange.
    m_checked = checked;
    (checked ? onCheck : onUncheck).emit(checked);
    onChange.emit(checked);
}

bool CheckBox::navigate(NavigationKey key)
{
    if (key != NavigationKey::Press)
    {
        return false;
    }
    setChecked(!m_checked);
    return true;
}

bool CheckBox::isMouseOnWidget(sf::Vector2f point) const
{
    const sf::Vector2f size = getSize();
    // The text widens the hit area only when clickable; max keeps the box hit when no text was
    // drawn (end 0). E.g. box 24, ratio 0.2, text 40 wide: text starts at 28.8 and hits reach x
    // 68.8.
    const float right = m_textClickable ? std::max(size.x, m_drawnTextRight) : size.x;
    // Points are in the widget's own coordinates; the full box height counts, beside the text too.
    return point.x >= 0 && point.y >= 0 && point.x < right && point.y < size.y;
}

void CheckBox::mouseReleased(sf::Vector2f point, bool pressedHere)
{
    // Read before the base handler runs, so the toggle uses the down state from before this
    // release.
    const bool wasDown = isMouseDown();
    Widget::mouseReleased(point, pressedHere);
    if (pressedHere && wasDown)
    {
        setChecked(!m_checked);
    }
}

bool CheckBox::keyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code != sf::Keyboard::Space && key.code != sf::Keyboard::Return)
    {
        return false;
    }
    setChecked(!m_checked);
    return true;
}

bool CheckBox::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    if (key == "Text")
        setText(ValueParser::parseString(value.text));
    else if (key == "TextSize")
        setTextSize(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    else if (key == "Checked")
        return ValueParser::parseBool(value.text, m_checked, error);
    else if (key == "TextClickable")
        return ValueParser::parseBool(value.text, m_textClickable, error);
    return true;
}

void CheckBox::resetRenderer()
{
    Widget::resetRenderer();
    // Fallback rather than defaultLook: a form's renderer section starts from black on white.
    m_renderer = CheckBoxRenderer::fallback();
}

void CheckBox::bindRendererKeys(RendererKeys& keys)
{
    keys.outline("Borders", m_renderer.borders)
        .number("TextDistanceRatio", m_renderer.textDistanceRatio)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textStyle("TextStyleChecked", m_renderer.textStyleChecked);
    // Normal, Hover and Disabled looks; the border has a Focused one too.
    bindCheckBoxColors(keys, "TextColor", m_renderer.textColor, 3, true);
    bindCheckBoxColors(keys, "BackgroundColor", m_renderer.backgroundColor, 3, true);
    bindCheckBoxColors(keys, "BorderColor", m_renderer.borderColor, 4, true);
    bindCheckBoxColors(keys, "CheckColor", m_renderer.checkColor, 3, false);
    // Textures use all four looks for both states, under the TextureUnchecked and TextureChecked
    // prefixes.
    for (const CheckBoxKeySuffix& look : CheckBoxKeySuffixes)
    {
        keys.texture((std::string("TextureUnchecked") + look.suffix).c_str(),
                     m_renderer.texture.at(false, look.state));
        keys.texture((std::string("TextureChecked") + look.suffix).c_str(),
                     m_renderer.texture.at(true, look.state));
    }
}

void CheckBox::drawCheckMark(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect inside,
                             sf::Color color) const
{
    // A transparent colour, or a box left with no inside after its borders, draws nothing.
    if (color.a == 0 || inside.width <= 0 || inside.height <= 0)
    {
        return;
    }
    // A tick of two thick strokes, as parts of the inside of the box.
    const auto at = [&inside](float x, float y)
    {
        return sf::Vector2f(inside.left + x * inside.width, inside.top + y * inside.height);
    };
    // Corners of the tick as fractions of the inside: down-right to the bottom point, then
    // up-right to the top end.
    const sf::Vector2f points[3] = {at(0.18f, 0.52f), at(0.42f, 0.76f), at(0.82f, 0.26f)};
    // Half the stroke width: 8% of the inside's shorter side, at least 0.75; e.g. a 22 by 22
    // inside gives 1.76.
    const float half = std::max(0.75f, std::min(inside.width, inside.height) * 0.08f);

    // Two strokes of two triangles, six vertices each, fill all twelve.
    std::array<sf::Vertex, 12> vertices;
    std::size_t count = 0;
    for (int stroke = 0; stroke < 2; ++stroke)
    {
        const sf::Vector2f from = points[stroke];
        const sf::Vector2f to = points[stroke + 1];
        const sf::Vector2f along = to - from;
        const float length = std::hypot(along.x, along.y);
        // Each stroke reaches half its thickness past its ends, so the two meet without a notch.
        const sf::Vector2f unit = along / length;
        // The unit direction turned a quarter turn and scaled to half the thickness; adding and
        // subtracting it gives the stroke's two long edges.
        const sf::Vector2f across(-unit.y * half, unit.x * half);
        const sf::Vector2f start = from - unit * half;
        const sf::Vector2f end = to + unit * half;
        for (const sf::Vector2f& point :
             {start + across, end + across, end - across, start + across, end - across, start - across})
        {
            vertices[count++] = sf::Vertex(point, color);
        }
    }
    target.draw(vertices.data(), count, sf::Triangles, states);
}

void CheckBox::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    const StateFlags flags = getStateFlags();

    // A checked box first looks for a checked image for its state; failing that, either box falls
    // back to an unchecked image.
    const Texture* checkedImage =
        m_checked ? m_renderer.texture.find(true, flags, isCheckBoxTextureSet) : nullptr;
    const Texture* image =
        checkedImage ? checkedImage : m_renderer.texture.find(false, flags, isCheckBoxTextureSet);
    if (image)
    {
        // An image covers the whole widget, borders included, tinted white with alpha 255 times
        // opacity.
        image->draw(target, states, sf::FloatRect(0, 0, size.x, size.y),
                    sf::Color(255, 255, 255, Color::White.toSfml(opacity).a));
    }
    else
    {
        // Corner radius 0 here, unlike the button, which passes its renderer's radius.
        Shapes::drawBox(
            target, states, size, borders, 0,
            m_renderer.borderColor.resolve(m_checked, flags, isCheckBoxColorSet).toSfml(opacity),
            m_renderer.backgroundColor.resolve(m_checked, flags, isCheckBoxColorSet).toSfml(opacity));
    }
    // A checked image replaces the tick; over the plain box or an unchecked image the tick is
    // drawn inside the borders.
    if (m_checked && !checkedImage)
    {
        // Check colour resolves among unchecked looks only, matching the keys bound for it.
        drawCheckMark(target, states, borders.inset(sf::FloatRect(0, 0, size.x, size.y)),
                      m_renderer.checkColor.resolve(false, flags, isCheckBoxColorSet).toSfml(opacity));
    }

    const auto font = getFont();
    if (!font || m_text.isEmpty())
    {
        // Clearing the end stops clicks beside the box from toggling once no text is drawn.
        m_drawnTextRight = 0;
        return;
    }
    const unsigned int characterSize =
        m_textSize > 0 ? m_textSize : TextLayout::fitSize(font.get(), size.y * 0.8f);
    const sf::Uint32 style =
        m_checked ? m_renderer.textStyleChecked.value_or(m_renderer.textStyle) : m_renderer.textStyle;
    sf::Text& text = m_drawnText;
    text.setFont(*font);
    text.setString(m_text);
    text.setCharacterSize(characterSize);
    text.setStyle(style);
    text.setFillColor(m_renderer.textColor.resolve(m_checked, flags, isCheckBoxColorSet).toSfml(opacity));

    // The text starts one box width plus the gap ratio to the right, e.g. 24 and 0.2 give 28.8.
    const float left = size.x * (1 + m_renderer.textDistanceRatio);
    const float capital = TextLayout::capitalHeight(*font, characterSize, style);
    // Vertically, y = (size.y + capital) / 2 - characterSize, which centres the capital height in
    // the box.
    text.setPosition(TextLayout::snapToPixel(
        states.transform, {left, (size.y + capital) / 2 - static_cast<float>(characterSize)}));
    target.draw(text, states);
    // Recorded after drawing so hit tests match what was put on screen.
    m_drawnTextRight = left + m_measured.width(m_text, *font, characterSize, style);
}

} // namespace kestrel::gui
