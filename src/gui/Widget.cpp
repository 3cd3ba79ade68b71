/*
 * Base behaviour shared by widgets: layout-driven position and size, visibility and enabled state,
 * show effects, transforms, drawing with opacity, default input handlers, focus and renderer
 * properties. Show effects are three Animation records (move, fade, grow) that updateTime advances
 * and that getPosition, drawWidget and getTransform read while they run, so an effect changes what
 * is drawn without touching the position layout. setFocused(true) walks up to the topmost ancestor
 * and clears focus on every other widget below it. Renderer properties go first through the keys a
 * subclass binds with bindRendererKeys, then through the base keys, and anything else is reported
 * as unknown.
 */
#include "gui/Widget.h"

#include "gui/Container.h"
#include "gui/DefaultFont.h"
#include "gui/ValueParser.h"
#include "gui/detail/LoadContext.h"
#include "gui/detail/RendererKeys.h"

#include <algorithm>

namespace kestrel::gui
{

float Widget::Animation::progress() const
{
    // A zero or negative duration counts as finished and avoids dividing by zero; otherwise the
    // elapsed fraction is clamped to 0 to 1.
    if (duration <= sf::Time::Zero)
    {
        return 1.f;
    }
    return std::clamp(elapsed.asSeconds() / duration.asSeconds(), 0.f, 1.f);
}

Widget::Widget(std::string type) : m_type(std::move(type)) {}

Widget::~Widget() = default;

void Widget::setPosition(const Layout2d& position)
{
    // Setting a position cancels a running slide, so the new position shows at once.
    m_move.running = false;
    m_position = position;
}

sf::Vector2f Widget::getPosition() const
{
    if (m_move.running)
    {
        const float t = m_move.progress();
        // Linear interpolation: start (-100, 20), end (50, 20) and t 0.4 give (-40, 20).
        return m_moveStart + (m_moveEnd - m_moveStart) * t;
    }
    return m_position.evaluate(*this);
}

void Widget::setSize(const Layout2d& size)
{
    // Giving a size turns auto-size off, so getSize evaluates the layout instead of the content
    // size.
    m_autoSize = false;
    m_size = size;
}

sf::Vector2f Widget::getSize() const
{
    return m_autoSize ? getContentSize() : m_size.evaluate(*this);
}

void Widget::setVisible(bool visible)
{
    m_visible = visible;
    // A hidden widget drops its hover, pressed and focus state.
    if (!visible)
    {
        resetMouseState();
        setFocused(false);
    }
}

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
    {
        // A disabled widget drops the same state as a hidden one.
        resetMouseState();
        setFocused(false);
    }
}

const std::string& Widget::getUserData() const
{
    // A static empty string keeps the returned reference valid when there is no user data.
    static const std::string None;
    return m_userData ? *m_userData : None;
}

void Widget::showWithEffect(ShowEffectType type, Duration duration)
{
    setVisible(true);
    const sf::Time length = duration.asTime();

    switch (type)
    {
    case ShowEffectType::Fade:
        // Fade and scale only start their animation and return before the slide code, leaving any
        // running slide alone; a zero duration leaves them not running, so the widget shows at
        // once.
        m_fade = Animation{length > sf::Time::Zero, sf::Time::Zero, length};
        return;
    case ShowEffectType::Scale:
        m_grow = Animation{length > sf::Time::Zero, sf::Time::Zero, length};
        return;
    default:
        break;
    }

    // Stopping an earlier slide first makes getPosition return the layout position, which becomes
    // the slide's end.
    finishMove();
    const sf::Vector2f end = getPosition();
    const sf::Vector2f size = getSize();
    const Container* parent = getParent();
    const sf::Vector2f parentSize = parent ? parent->getInnerSize() : sf::Vector2f(0, 0);

    sf::Vector2f start = end;
    switch (type)
    {
    case ShowEffectType::SlideFromLeft:
        // Left and top slides start just outside at minus the widget's size; right and bottom need
        // the parent's inner size and start nothing without a parent.
        start.x = -size.x;
        break;
    case ShowEffectType::SlideFromRight:
        if (!parent)
        {
            return;
        }
        start.x = parentSize.x;
        break;
    case ShowEffectType::SlideFromTop:
        start.y = -size.y;
        break;
    case ShowEffectType::SlideFromBottom:
        if (!parent)
        {
            return;
        }
        start.y = parentSize.y;
        break;
    // Any other effect type starts no animation.
    default:
        return;
    }

    // A zero-length slide does nothing, since the widget already stands at its end.
    if (length <= sf::Time::Zero)
    {
        return;
    }
    m_moveType = type;
    m_moveStart = start;
    m_moveEnd = end;
    m_move = Animation{true, sf::Time::Zero, length};
}

bool Widget::isEffectRunning() const
{
    return m_move.running || m_fade.running || m_grow.running;
}

void Widget::finishMove()
{
    // The position layout itself was never replaced, so stopping the slide puts the widget back
    // where its layout says.
    m_move.running = false;
}

void Widget::updateTime(sf::Time elapsed)
{
    // Effects of a hidden widget are frozen until it is shown again.
    if (!m_visible)
    {
        return;
    }
    // Pairs each animation with the type it reports on finishing; the move reports the slide
    // direction stored when it started.
    const std::pair<Animation*, ShowEffectType> animations[] = {
        {&m_move, m_moveType}, {&m_fade, ShowEffectType::Fade}, {&m_grow, ShowEffectType::Scale}};
    for (const auto& [animation, type] : animations)
    {
        if (!animation->running)
        {
            continue;
        }
        animation->elapsed += elapsed;
        // Overshooting the duration ends the animation; the signal fires once, because running is
        // cleared first.
        if (animation->elapsed >= animation->duration)
        {
            animation->running = false;
            onShowEffectFinish.emit(type);
        }
    }
}

sf::Transform Widget::getTransform() const
{
    const sf::Vector2f size = getSize();
    const sf::Vector2f position = getPosition();
    // Origins are fractions of the size: origin (0.5, 0.5) on a 100x40 widget shifts it by (50,
    // 20), so the position names its centre. Rotation and scale origins fall back to that origin.
    const sf::Vector2f originOffset{m_origin.x * size.x, m_origin.y * size.y};
    const sf::Vector2f rotationOrigin = m_rotationOrigin.value_or(m_origin);
    const sf::Vector2f rotationOffset{rotationOrigin.x * size.x, rotationOrigin.y * size.y};
    const sf::Vector2f scaleOrigin = m_scaleOrigin.value_or(m_origin);
    const sf::Vector2f scaleOffset{scaleOrigin.x * size.x, scaleOrigin.y * size.y};

    sf::Transform transform;
    // Translating first makes rotation and scaling happen about points in the widget's own
    // coordinates.
    transform.translate(position - originOffset);
    if (m_rotation != 0)
    {
        transform.rotate(m_rotation, rotationOffset);
    }
    if (m_scale != sf::Vector2f(1, 1))
    {
        transform.scale(m_scale, scaleOffset);
    }
    // The grow effect scales about the centre, from 0 up to 1 as it runs.
    if (m_grow.running)
    {
        const float factor = m_grow.progress();
        transform.scale({factor, factor}, size / 2.f);
    }
    return transform;
}

sf::Transform Widget::getAbsoluteTransform() const
{
    if (!m_parent)
    {
        return getTransform();
    }
    sf::Transform transform = m_parent->getAbsoluteTransform();
    // The parent's child offset goes between the parent's transform and this widget's.
    transform.translate(m_parent->getChildOffset());
    return transform * getTransform();
}

void Widget::drawWidget(sf::RenderTarget& target, sf::RenderStates states, float parentOpacity) const
{
    if (!m_visible)
    {
        return;
    }
    // Opacity multiplies down the tree, and OpacityDisabled, when set, replaces the widget's own
    // value while it is disabled: parent 0.5 and own 0.8 give 0.4, halved to 0.2 halfway through a
    // fade.
    float opacity = parentOpacity * (!m_enabled && m_opacityDisabled ? *m_opacityDisabled : m_opacity);
    if (m_fade.running)
    {
        opacity *= m_fade.progress();
    }
    // Fully transparent widgets are not drawn at all.
    if (opacity <= 0)
    {
        return;
    }
    states.transform *= getTransform();
    draw(target, states, opacity);
}

// The base widget draws nothing itself.
void Widget::draw(sf::RenderTarget&, sf::RenderStates, float) const {}

bool Widget::isMouseOnWidget(sf::Vector2f point) const
{
    const sf::Vector2f size = getSize();
    // The point is in the widget's own coordinates; the right and bottom edges are excluded.
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

void Widget::mousePressed(sf::Vector2f)
{
    m_mouseDown = true;
}

void Widget::mouseReleased(sf::Vector2f, bool)
{
    m_mouseDown = false;
}

void Widget::mouseMoved(sf::Vector2f) {}

void Widget::mouseEntered()
{
    m_mouseHover = true;
}

void Widget::mouseLeft()
{
    m_mouseHover = false;
}

void Widget::mouseNoLongerDown()
{
    m_mouseDown = false;
}

bool Widget::mouseWheelScrolled(float, sf::Vector2f)
{
    return false;
}

bool Widget::keyPressed(const sf::Event::KeyEvent&)
{
    return false;
}

bool Widget::keyReleased(const sf::Event::KeyEvent&)
{
    return false;
}

bool Widget::textEntered(sf::Uint32)
{
    return false;
}

namespace
{

void unfocusAllBut(Widget& widget, const Widget* keep)
{
    // Recurses through containers, clearing focus on every widget except keep.
    if (&widget != keep && widget.isFocused())
    {
        widget.setFocused(false);
    }
    if (widget.isContainer())
    {
        for (const Widget::Ptr& child : static_cast<Container&>(widget).getWidgets())
        {
            unfocusAllBut(*child, keep);
        }
    }
}

} // namespace

void Widget::setFocused(bool focused)
{
    // Requests to focus a hidden, disabled or unfocusable widget are ignored; unfocusing always
    // goes through.
    if (focused && (!m_visible || !m_enabled || !canGainFocus()))
    {
        return;
    }
    m_focused = focused;
    if (focused)
    {
        // Walks up to the root so that only one widget in the whole tree keeps focus.
        Widget* top = this;
        while (top->m_parent)
        {
            top = top->m_parent;
        }
        unfocusAllBut(*top, this);
    }
}

void Widget::resetMouseState()
{
    m_mouseHover = false;
    m_mouseDown = false;
}

const Widget* Widget::findLayoutReference(std::string_view name) const
{
    auto search = [name](const Container& container) -> const Widget*
    {
        // Returns the first child whose name matches, ignoring case.
        for (const Widget::Ptr& child : container.getWidgets())
        {
            if (ValueParser::equalsIgnoreCase(child->getWidgetName(), name))
            {
                return child.get();
            }
        }
        return nullptr;
    };

    // Searches this widget's own children first, then the parent's children, which include this
    // widget.
    if (isContainer())
    {
        if (const Widget* child = search(static_cast<const Container&>(*this)))
        {
            return child;
        }
    }
    return m_parent ? search(*m_parent) : nullptr;
}

bool Widget::loadProperty(const std::string&, const FormValue&, LoadContext&, std::string&)
{
    // The base accepts every property and ignores it.
    return true;
}

bool Widget::finishLoading(LoadContext&, std::string&)
{
    return true;
}

void Widget::resetRenderer()
{
    // Back to the defaults: full opacity, no disabled opacity, the default font and
    // m_transparentTexture false.
    m_opacity = 1;
    m_opacityDisabled.reset();
    m_font.reset();
    m_transparentTexture = false;
}

bool Widget::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                 std::string& error)
{
    RendererKeys ownKeys;
    bindRendererKeys(ownKeys);
    // An empty result means the key is not one of the bound keys; otherwise it carries that key's
    // success.
    if (const std::optional<bool> read = ownKeys.read(key, value, context, error))
    {
        return *read;
    }
    if (key == "Opacity")
    {
        // Unreadable text gives 1, and the value is clamped, so "1.5" gives 1.
        m_opacity = std::clamp(ValueParser::toFloat(value.text, 1), 0.f, 1.f);
        return true;
    }
    if (key == "OpacityDisabled")
    {
        const std::string lower = ValueParser::toLower(ValueParser::trim(value.text));
        // None or empty clears it, so a disabled widget keeps its normal opacity.
        if (lower == "none" || lower.empty())
        {
            m_opacityDisabled.reset();
        }
        else
        {
            m_opacityDisabled = std::clamp(ValueParser::toFloat(value.text, 1), 0.f, 1.f);
        }
        return true;
    }
    if (key == "Font")
    {
        context.loadFont(value, m_font);
        // The font is loaded through the context and its result is not checked here, so this key
        // always succeeds.
        return true;
    }
    if (key == "TransparentTexture")
    {
        return ValueParser::parseBool(value.text, m_transparentTexture, error);
    }
    return unknownRendererProperty(key, error);
}

bool Widget::setRendererSection(const FormNode& section, LoadContext&, std::string& error)
{
    RendererKeys ownKeys;
    bindRendererKeys(ownKeys);
    if (const std::optional<bool> read = ownKeys.readSection(section, error))
    {
        return *read;
    }
    // Sections not claimed by the bound keys are reported as unknown.
    return unknownRendererProperty(section.name, error);
}

bool Widget::unknownRendererProperty(const std::string& key, std::string& error) const
{
    error =
        "Could not set property '" + key + "', widget of type '" + m_type + "' does not have this property.";
    return false;
}

std::shared_ptr<const sf::Font> Widget::getFont() const
{
    // Falls back to the default font when none is set.
    return m_font ? m_font : DefaultFont::get();
}

StateFlags Widget::getStateFlags() const
{
    StateFlags flags;
    flags.hover = m_mouseHover;
    // Counts as pressed only while the pointer is still over the widget, so dragging off drops the
    // pressed look.
    flags.down = m_mouseDown && m_mouseHover;
    flags.disabled = !m_enabled;
    flags.focused = m_focused;
    return flags;
}

} // namespace kestrel::gui
