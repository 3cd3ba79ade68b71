/*
 * Implements the one-line text box, keeping its text as an sf::String of printable characters.
 * Keys, typed characters and clipboard pastes all edit through insert, erase and moveCaret, and
 * each real change passes through changed(), which restarts the blink and emits onTextChange.
 * draw() measures caret stops for the current text, font, size and style. It caches them in
 * mutable members, along with the scroll offset and the drawn left edge. mousePressed reads those
 * cached stops to place the caret, so a click lands on a character only once the box has been
 * drawn with its current text.
 */
#include "gui/EditBox.h"

#include "gui/DefaultFont.h"
#include "gui/ValueParser.h"
#include "gui/detail/Clipping.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextBoxKeys.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Window/Clipboard.hpp>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kestrel::gui
{

namespace
{

// What a one-line box can show: no control characters, no UTF-16 halves, nothing beyond Unicode.
bool isPrintableCharacter(sf::Uint32 character)
{
    // Rejects C0 controls, DEL, C1 controls (128 to 159), surrogate code points and anything past
    // U+10FFFF; BackSpace (8) and Return (13) arriving as characters are dropped here.
    return character >= 32 && character != 127 && !(character >= 128 && character < 160) &&
           !(character >= 0xD800 && character <= 0xDFFF) && character <= 0x10FFFF;
}

sf::String printableCharactersOf(const sf::String& text)
{
    sf::String kept;
    for (const sf::Uint32 character : text)
    {
        if (isPrintableCharacter(character))
        {
            kept += character;
        }
    }
    return kept;
}

// Used with resolve() in draw as the test of whether a state's value is set.
bool editBoxColorIsSet(const Color& color)
{
    return color.isSet();
}

bool editBoxTextureIsSet(const Texture& texture)
{
    return texture.isLoaded();
}

} // namespace

EditBox::EditBox() : Widget("EditBox")
{
    // Sized from the default font's line spacing at the initial text size: with a 15-pixel line
    // the box is 150 wide and round(18.75) = 19 tall, plus the top and bottom borders and padding.
    const float lineHeight = TextLayout::lineSpacing(DefaultFont::get().get(), m_textSize);
    const Outline borders = m_renderer.borders;
    const Outline padding = m_renderer.padding;
    setSize(std::round(lineHeight * 10),
            std::round(lineHeight * 1.25f) + borders.top + borders.bottom + padding.top + padding.bottom);
}

EditBox::Ptr EditBox::create()
{
    return std::make_shared<EditBox>();
}

void EditBox::setText(const std::string& text)
{
    // Non-printable characters go first, then the rest is cut to the maximum; a limit of 4 turns
    // "abcdef" into "abcd".
    sf::String kept = printableCharactersOf(sf::String::fromUtf8(text.begin(), text.end()));
    if (m_maximumCharacters > 0 && kept.getSize() > m_maximumCharacters)
    {
        kept.erase(m_maximumCharacters, kept.getSize() - m_maximumCharacters);
    }
    // Comparing before assigning lets an unchanged text skip onTextChange; the caret still jumps
    // to the end and the blink restarts either way.
    const bool differs = kept != m_text;
    m_text = kept;
    m_caret = m_text.getSize();
    if (differs)
    {
        changed();
    }
    else
    {
        restartBlink();
    }
}

std::string EditBox::getText() const
{
    return TextLayout::toUtf8(m_text);
}

void EditBox::setDefaultText(const std::string& text)
{
    m_defaultText = sf::String::fromUtf8(text.begin(), text.end());
}

std::string EditBox::getDefaultText() const
{
    return TextLayout::toUtf8(m_defaultText);
}

void EditBox::setMaximumCharacters(std::size_t maximum)
{
    m_maximumCharacters = maximum;
    // Only a limit shorter than the text cuts it; the caret is pulled back to the new end and
    // onTextChange fires.
    if (maximum > 0 && m_text.getSize() > maximum)
    {
        m_text.erase(maximum, m_text.getSize() - maximum);
        m_caret = std::min(m_caret, maximum);
        changed();
    }
}

void EditBox::setCaretPosition(std::size_t position)
{
    moveCaret(position);
}

void EditBox::setFocused(bool focused)
{
    Widget::setFocused(focused);
    restartBlink();
}

void EditBox::updateTime(sf::Time elapsed)
{
    Widget::updateTime(elapsed);
    // The blink advances only while visible and focused; a box that regains focus starts again
    // from setFocused's restartBlink.
    if (!isVisible() || !isFocused())
    {
        return;
    }
    m_blinkTime += elapsed;
    const sf::Int64 half = sf::seconds(BlinkSeconds).asMicroseconds();
    // Counts whole half-blinks elapsed: an odd count flips the caret, an even one means two flips
    // that cancel. With 0.2 s held plus 0.9 s elapsed, 1.1 s gives two halves, no flip, and 0.1 s
    // carried.
    const sf::Int64 halves = m_blinkTime.asMicroseconds() / half;
    if (halves % 2 == 1)
    {
        m_caretShown = !m_caretShown;
    }
    m_blinkTime = sf::microseconds(m_blinkTime.asMicroseconds() % half);
}

void EditBox::mousePressed(sf::Vector2f point)
{
    Widget::mousePressed(point);
    // The stops are those of the text as drawn; without a drawing the caret goes to the end.
    std::size_t nearest = m_text.getSize();
    // Stops are used only if they were measured for exactly this text and have one entry per caret
    // position.
    if (m_measuredText == m_text && m_caretStops.size() == m_text.getSize() + 1)
    {
        float nearestDistance = std::abs(m_drawnTextLeft + m_caretStops[nearest] - point.x);
        // Picks the stop closest to the click's x; with a strict comparison an earlier stop wins a
        // tie against a later one, while the end stop keeps ties with it.
        for (std::size_t i = 0; i < m_caretStops.size(); ++i)
        {
            const float distance = std::abs(m_drawnTextLeft + m_caretStops[i] - point.x);
            if (distance < nearestDistance)
            {
                nearest = i;
                nearestDistance = distance;
            }
        }
    }
    moveCaret(nearest);
}

bool EditBox::takesKey(const sf::Event::KeyEvent& key) const
{
    // Alt and System chords belong to the game and the desktop (Alt+Enter switches the window mode).
    if (key.alt || key.system)
    {
        return false;
    }
    // Caret keys and Return are taken even in a read-only box; BackSpace and Delete only in an
    // editable one.
    switch (key.code)
    {
    case sf::Keyboard::Left:
    case sf::Keyboard::Right:
    case sf::Keyboard::Home:
    case sf::Keyboard::End:
    case sf::Keyboard::Enter:
        return true;
    case sf::Keyboard::Backspace:
    case sf::Keyboard::Delete:
        return !m_readOnly;
    default:
        break;
    }
    if (m_readOnly)
    {
        return false;
    }
    // With Ctrl held only Ctrl+V is taken; other chords go back to the game.
    if (key.control)
    {
        return key.code == sf::Keyboard::V;
    }
    switch (key.code)
    {
    case sf::Keyboard::Escape:
    case sf::Keyboard::Tab:
    case sf::Keyboard::Up:
    case sf::Keyboard::Down:
    case sf::Keyboard::PageUp:
    case sf::Keyboard::PageDown:
    case sf::Keyboard::Insert:
    case sf::Keyboard::Pause:
    case sf::Keyboard::Menu:
    case sf::Keyboard::LSystem:
    case sf::Keyboard::RSystem:
    case sf::Keyboard::LAlt:
    case sf::Keyboard::RAlt:
    case sf::Keyboard::LControl:
    case sf::Keyboard::RControl:
        return false;
    default:
        // Anything else (letters, digits, Space, the shift keys) is taken so the game does not see
        // it; F1 to F15 are left out.
        return key.code < sf::Keyboard::F1 || key.code > sf::Keyboard::F15;
    }
}

bool EditBox::keyPressed(const sf::Event::KeyEvent& key)
{
    // A key the box does not take is reported as not handled and changes nothing.
    if (!takesKey(key))
    {
        return false;
    }
    const std::size_t length = m_text.getSize();
    switch (key.code)
    {
    case sf::Keyboard::Left:
        // Left at 0 stays at 0; Right past the end is clamped by moveCaret.
        moveCaret(m_caret > 0 ? m_caret - 1 : 0);
        break;
    case sf::Keyboard::Right:
        moveCaret(m_caret + 1);
        break;
    case sf::Keyboard::Home:
        moveCaret(0);
        break;
    case sf::Keyboard::End:
        moveCaret(length);
        break;
    case sf::Keyboard::Backspace:
        if (m_caret > 0)
        {
            erase(m_caret - 1);
        }
        break;
    case sf::Keyboard::Delete:
        if (m_caret < length)
        {
            erase(m_caret);
        }
        break;
    case sf::Keyboard::Enter:
        // Return emits the current text and edits nothing, so it works in a read-only box too.
        onReturnKeyPress.emit(getText());
        break;
    case sf::Keyboard::V:
        if (key.control)
        {
            insert(sf::Clipboard::getString());
        }
        break;
    default:
        // Keys that type arrive again as TextEntered events.
        break;
    }
    return true;
}

bool EditBox::keyReleased(const sf::Event::KeyEvent& key)
{
    // Releases are answered like presses, so a key taken on press is also taken on release.
    return takesKey(key);
}

bool EditBox::textEntered(sf::Uint32 character)
{
    // A read-only box refuses typed characters and reports them as not handled.
    if (m_readOnly)
    {
        return false;
    }
    // BackSpace, Return and Ctrl+V come as keys too; their characters are dropped here.
    insert(sf::String(character));
    return true;
}

void EditBox::insert(const sf::String& typed)
{
    if (m_readOnly)
    {
        return;
    }
    sf::String kept = printableCharactersOf(typed);
    // room is what the limit leaves: with a limit of 10 and 8 characters, a 5-character paste
    // keeps its first 2; a text at or over the limit leaves 0.
    if (m_maximumCharacters > 0)
    {
        const std::size_t room =
            m_text.getSize() < m_maximumCharacters ? m_maximumCharacters - m_text.getSize() : 0;
        if (kept.getSize() > room)
        {
            kept.erase(room, kept.getSize() - room);
        }
    }
    // Nothing left to insert means the text is unchanged, so no signal fires; only the blink
    // restarts.
    if (kept.isEmpty())
    {
        restartBlink();
        return;
    }
    // Inserts at the caret and moves the caret past the inserted run.
    m_text.insert(m_caret, kept);
    m_caret += kept.getSize();
    changed();
}

void EditBox::erase(std::size_t position)
{
    // The caret lands on the erased position: one to the left for BackSpace, unmoved for Delete.
    m_text.erase(position, 1);
    m_caret = position;
    changed();
}

void EditBox::moveCaret(std::size_t position)
{
    // Clamped to the text's length, so callers may pass any position.
    m_caret = std::min(position, m_text.getSize());
    restartBlink();
}

void EditBox::changed()
{
    // The blink restarts first so that the caret shows right after an edit.
    restartBlink();
    // Handlers may remove this box: nothing of it is touched after.
    onTextChange.emit(getText());
}

void EditBox::restartBlink()
{
    m_caretShown = true;
    m_blinkTime = sf::Time::Zero;
}

bool EditBox::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    // readTextBoxKey gives a value only for keys it handles; that result is returned as is.
    if (const std::optional<bool> read = readTextBoxKey(*this, key, value, error))
    {
        return *read;
    }
    if (key == "Alignment")
        return ValueParser::parseChoice(
            value.text,
            {{"left", Alignment::Left}, {"center", Alignment::Center}, {"right", Alignment::Right}},
            m_alignment, key, error);
    // Keys neither reader knows are accepted and ignored.
    return true;
}

void EditBox::resetRenderer()
{
    Widget::resetRenderer();
    // Resets to a bare EditBoxRenderer, not defaultLook(), so a form's renderer section starts
    // from the plain look.
    m_renderer = EditBoxRenderer();
}

void EditBox::bindRendererKeys(RendererKeys& keys)
{
    keys.outline("Borders", m_renderer.borders)
        .outline("Padding", m_renderer.padding)
        .color("DefaultTextColor", m_renderer.defaultTextColor)
        .color("SelectedTextColor", m_renderer.selectedTextColor)
        .color("SelectedTextBackgroundColor", m_renderer.selectedTextBackgroundColor)
        .number("CaretWidth", m_renderer.caretWidth)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textStyle("DefaultTextStyle", m_renderer.defaultTextStyle)
        .color("BackgroundColor", m_renderer.backgroundColor)
        .color("BorderColor", m_renderer.borderColor)
        .color("TextColor", m_renderer.textColor)
        .color("CaretColor", m_renderer.caretColor)
        .texture("Texture", m_renderer.texture);
}

unsigned int EditBox::getDrawnTextSize(float innerHeight) const
{
    // A fixed size wins; with 0 the font is fitted to 80% of the inner height, so 20 pixels of
    // height fits the text to 16.
    if (m_textSize > 0)
    {
        return m_textSize;
    }
    return TextLayout::fitSize(getFont().get(), innerHeight * 0.8f);
}

void EditBox::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    const StateFlags flags = getStateFlags();

    const Texture& texture = m_renderer.texture.resolve(flags, editBoxTextureIsSet);
    const sf::Color border = m_renderer.borderColor.resolve(flags, editBoxColorIsSet).toSfml(opacity);
    const sf::FloatRect inside = borders.inset(sf::FloatRect(0, 0, size.x, size.y));
    // A loaded texture fills the inside and the box draws only its border; otherwise the box is
    // filled with the state's background colour. The texture is tinted white, with only its alpha
    // scaled by opacity.
    if (texture.isLoaded())
    {
        Shapes::drawBox(target, states, size, borders, 0, border, sf::Color::Transparent);
        texture.draw(target, states, inside, sf::Color(255, 255, 255, Color::White.toSfml(opacity).a));
    }
    else
    {
        Shapes::drawBox(target, states, size, borders, 0, border,
                        m_renderer.backgroundColor.resolve(flags, editBoxColorIsSet).toSfml(opacity));
    }

    const auto font = getFont();
    // Without a font only the box is drawn: no text, hint or caret.
    if (!font)
    {
        return;
    }
    const sf::FloatRect area = m_renderer.padding.resolve(size).inset(inside);
    const float areaWidth = std::max(0.f, area.width);
    const unsigned int characterSize = getDrawnTextSize(area.height);
    // A caret width of 0 or less hides the caret; a width larger than the area is cut to the
    // area's width.
    const float caretWidth = m_renderer.caretWidth > 0 ? std::min(m_renderer.caretWidth, areaWidth) : 0.f;

    sf::Text& text = m_drawnText;
    text.setFont(*font);
    text.setCharacterSize(characterSize);
    text.setStyle(m_renderer.textStyle);
    text.setString(m_text);
    // Stops are measured again when the text, font, size or style changed, or when their count no
    // longer matches. Measuring at position 0 makes each stop an offset from the text's left edge.
    if (m_measuredText != m_text || m_measuredFont != font.get() || m_measuredSize != characterSize ||
        m_measuredStyle != m_renderer.textStyle || m_caretStops.size() != m_text.getSize() + 1)
    {
        text.setPosition(0, 0);
        // A text of n characters has n + 1 stops: one before each character and one after the
        // last.
        m_caretStops.resize(m_text.getSize() + 1);
        for (std::size_t i = 0; i < m_caretStops.size(); ++i)
        {
            m_caretStops[i] = text.findCharacterPos(i).x;
        }
        m_measuredText = m_text;
        m_measuredFont = font.get();
        m_measuredSize = characterSize;
        m_measuredStyle = m_renderer.textStyle;
    }

    // Text that fits is aligned and never scrolled; text that does not is scrolled just enough to
    // keep the caret in view, and never so far that the box shows room after the text's end.
    const float textWidth = m_caretStops.back();
    const float caretX = m_caretStops[std::min(m_caret, m_text.getSize())];
    // While the hint is shown, its width decides the layout, since the empty text has width 0.
    const bool showsHint = m_text.isEmpty() && !m_defaultText.isEmpty();
    float shownWidth = textWidth;
    if (showsHint)
    {
        const sf::Text hint(m_defaultText, *font, characterSize);
        shownWidth = hint.findCharacterPos(m_defaultText.getSize()).x;
    }
    // For an area of 100, a caret of 1 and a text 60 wide, the text fits: room is 39, a centred
    // offset is round(19.5) = 20 and a right offset is 39.
    const bool fits = shownWidth + caretWidth <= areaWidth;
    float offset = 0;
    if (fits || showsHint)
    {
        // A hint too long for the box starts at the left and is cut off at the right.
        m_scroll = 0;
        const float room = std::max(0.f, areaWidth - shownWidth - caretWidth);
        if (m_alignment == Alignment::Center)
            offset = std::round(room / 2);
        else if (m_alignment == Alignment::Right)
            offset = room;
    }
    else
    {
        // For an area of 100 and a caret of 1, 99 are visible. A text 300 wide with the caret at
        // 250 and scroll 0 scrolls to 151, and the clamp to [0, 201] keeps the end from leaving a
        // gap.
        const float visible = areaWidth - caretWidth;
        if (caretX - m_scroll < 0)
            m_scroll = caretX;
        else if (caretX - m_scroll > visible)
            m_scroll = caretX - visible;
        m_scroll = std::clamp(m_scroll, 0.f, textWidth - visible);
    }

    const float lineHeight = TextLayout::lineSpacing(font.get(), characterSize);
    // Centre the capital letters between top and bottom, as buttons do.
    const float capital = TextLayout::capitalHeight(*font, characterSize, m_renderer.textStyle);
    // Taking the baseline as characterSize below the text's origin, the tops of the capitals sit
    // at area.top + (area.height - capital) / 2.
    const sf::Vector2f textPosition = TextLayout::snapToPixel(
        states.transform, {area.left + offset - m_scroll,
                           area.top + (area.height + capital) / 2 - static_cast<float>(characterSize)});
    // Saved for mousePressed, which adds it to the caret stops.
    m_drawnTextLeft = textPosition.x;

    // Clipping costs a view change: only text that overflows the box needs it.
    std::optional<Clipping> clipping;
    // A line taller than the inside needs clipping even when the text fits across; an empty clip
    // rectangle means nothing can be seen.
    if (!fits || lineHeight > inside.height)
    {
        clipping.emplace(target, states.transform,
                         sf::FloatRect(area.left, inside.top, areaWidth, inside.height));
        if (clipping->isEmpty())
        {
            return;
        }
    }

    if (m_text.isEmpty())
    {
        if (showsHint)
        {
            // The hint uses its own style and one colour for every state.
            sf::Text hint(m_defaultText, *font, characterSize);
            hint.setStyle(m_renderer.defaultTextStyle);
            hint.setFillColor(m_renderer.defaultTextColor.toSfml(opacity));
            hint.setPosition(textPosition);
            target.draw(hint, states);
        }
    }
    else
    {
        text.setFillColor(m_renderer.textColor.resolve(flags, editBoxColorIsSet).toSfml(opacity));
        text.setPosition(textPosition);
        target.draw(text, states);
    }

    if (isFocused() && m_caretShown && caretWidth > 0)
    {
        // The caret is one line tall, centred in the area and cut to the inside's top and bottom;
        // its x is the caret stop measured from the drawn left edge.
        const float top = std::max(inside.top, area.top + (area.height - lineHeight) / 2);
        const float bottom = std::min(inside.top + inside.height, top + lineHeight);
        Shapes::fillRect(target, states,
                         sf::FloatRect(textPosition.x + caretX, top, caretWidth, bottom - top),
                         m_renderer.caretColor.resolve(flags, editBoxColorIsSet).toSfml(opacity));
    }
}

} // namespace kestrel::gui
