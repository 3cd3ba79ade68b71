/*
 * Keeps a float value inside a range, optionally snapped to a step, and lets the mouse, keys and
 * wheel change it. Every change goes through setValue, which clamps, snaps and emits onValueChange
 * only when the stored value differs. Orientation is not stored: the slider is vertical whenever
 * it is taller than wide. getGeometry derives the thumb and the positions of the two ends from the
 * size, the inversion and the thumb image, and valueAt maps a point back to a value. Form keys for
 * range, value, step and orientation wait for finishLoading.
 */
#include "gui/Slider.h"

#include "gui/ValueParser.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrel::gui
{

namespace
{

// The thumb is half as long as the track is thick, and sticks out over both sides of the track.
constexpr float ThumbLengthRatio = 0.5f;
constexpr float ThumbThicknessRatio = 1.6f;
// Without a step, keys and the wheel move the value by this part of the range.
constexpr double StepWithoutSteps = 1.0 / 20;

// Reads a number of the form; an absent key or one that is not a finite number keeps the current one.
void readFiniteNumber(const std::optional<FormValue>& value, void (Slider::*set)(float), Slider& slider)
{
    if (value)
    {
        const float number = ValueParser::toFloat(value->text, std::numeric_limits<float>::quiet_NaN());
        if (std::isfinite(number))
        {
            (slider.*set)(number);
        }
    }
}

} // namespace

Slider::Slider() : Widget("Slider")
{
    setSize(200, 16);
}

Slider::Ptr Slider::create(float minimum, float maximum)
{
    auto slider = std::make_shared<Slider>();
    // For create(10, 5), setMinimum first makes the range 10 to at least 10, then setMaximum(5)
    // pulls the minimum down too, ending at 5 to 5.
    slider->setMinimum(minimum);
    slider->setMaximum(maximum);
    return slider;
}

void Slider::setMinimum(float minimum)
{
    // Raising the minimum past the maximum drags the maximum along: with 0 to 3, setMinimum(5)
    // gives 5 to 5.
    setRange(minimum, std::max(m_maximum, minimum));
}

void Slider::setMaximum(float maximum)
{
    setRange(std::min(m_minimum, maximum), maximum);
}

void Slider::setRange(float minimum, float maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
    {
        return;
    }
    m_minimum = minimum;
    m_maximum = maximum;
    // Re-applying the current value clamps and snaps it to the new range.
    setValue(m_value);
}

void Slider::setValue(float value)
{
    // NaN is ignored; infinities reach the clamp and land on an end of the range.
    if (std::isnan(value))
    {
        return;
    }
    // In double: the range of two far-apart floats, or a tiny step, does not fit a float.
    const double minimum = m_minimum;
    const double maximum = m_maximum;
    double wanted = std::clamp(static_cast<double>(value), minimum, maximum);
    if (m_step > 0)
    {
        const double step = m_step;
        // Steps count from the minimum. With 0 to 10 and step 4, a value of 10 rounds to 3 steps,
        // which is 12 and past the maximum, so one step comes off and 8 is kept.
        double snapped = minimum + std::round((wanted - minimum) / step) * step;
        if (snapped > maximum)
        {
            snapped -= step;
        }
        wanted = std::max(snapped, minimum);
    }
    // The float clamp catches a double that rounds just outside the range on conversion.
    const float result = std::clamp(static_cast<float>(wanted), m_minimum, m_maximum);
    if (result == m_value)
    {
        return;
    }
    m_value = result;
    onValueChange.emit(m_value);
}

void Slider::setStep(float step)
{
    m_step = std::isfinite(step) && step > 0 ? step : 0.f;
    setValue(m_value);
}

bool Slider::getVerticalScroll() const
{
    const sf::Vector2f size = getSize();
    return size.y > size.x;
}

void Slider::setVerticalScroll(bool vertical)
{
    if (vertical != getVerticalScroll())
    {
        // Swapping the two size components flips the orientation, because it is read from which
        // side is longer; a square slider counts as horizontal.
        Layout2d swapped;
        swapped.x = getSizeLayout().y;
        swapped.y = getSizeLayout().x;
        setSize(swapped);
    }
}

void Slider::stepBy(int direction)
{
    const double range = static_cast<double>(m_maximum) - m_minimum;
    // Without a step, one move is a twentieth of the range: 5 for 0 to 100.
    const double step = m_step > 0 ? m_step : range * StepWithoutSteps;
    setValue(static_cast<float>(std::clamp(m_value + direction * step, static_cast<double>(m_minimum),
                                           static_cast<double>(m_maximum))));
}

int Slider::directionOf(sf::Keyboard::Key key) const
{
    const bool vertical = getVerticalScroll();
    // Along the slider a key moves the thumb its way on screen; across it, up and right raise.
    const int raise = m_inverted ? -1 : 1;
    switch (key)
    {
    case sf::Keyboard::Right:
        // Horizontal: Right and Up give 1 and Left and Down give -1, and inversion swaps only Left
        // and Right. Vertical: Right gives 1 and Left gives -1 always, and inversion swaps Up and
        // Down.
        return vertical ? 1 : raise;
    case sf::Keyboard::Left:
        return vertical ? -1 : -raise;
    case sf::Keyboard::Up:
        return vertical ? raise : 1;
    case sf::Keyboard::Down:
        return vertical ? -raise : -1;
    default:
        return 0;
    }
}

bool Slider::navigate(NavigationKey key)
{
    // Only left and right are taken, mapped to the arrow keys so that inversion applies; up and
    // down are reported unhandled.
    if (key != NavigationKey::Left && key != NavigationKey::Right)
    {
        return false;
    }
    stepBy(directionOf(key == NavigationKey::Left ? sf::Keyboard::Left : sf::Keyboard::Right));
    return true;
}

bool Slider::keyPressed(const sf::Event::KeyEvent& key)
{
    if (key.alt || key.control || key.system)
    {
        return false;
    }
    if (key.code == sf::Keyboard::Home || key.code == sf::Keyboard::End)
    {
        setValue(key.code == sf::Keyboard::Home ? m_minimum : m_maximum);
        return true;
    }
    const int direction = directionOf(key.code);
    if (direction == 0)
    {
        return false;
    }
    stepBy(direction);
    return true;
}

Slider::Geometry Slider::getGeometry() const
{
    const sf::Vector2f size = getSize();
    Geometry geometry;
    geometry.vertical = size.y > size.x;
    const float length = geometry.vertical ? size.y : size.x;
    const float thickness = geometry.vertical ? size.x : size.y;

    // A 200 by 16 horizontal slider gets a thumb 8 long and 25.6 thick.
    float thumbLength = thickness * ThumbLengthRatio;
    const float thumbThickness = thickness * ThumbThicknessRatio;
    const sf::Vector2f image = m_renderer.textureThumb.getImageSize();
    if (m_renderer.textureThumb.isLoaded() && image.x > 0 && image.y > 0)
    {
        // A thumb image keeps its proportions.
        thumbLength =
            geometry.vertical ? thumbThickness * image.y / image.x : thumbThickness * image.x / image.y;
    }

    // With thumbWithinTrack, the centre stays half a thumb from each end: an 8-long thumb on 200
    // gives centres from 4 to 196.
    const float inset = m_renderer.thumbWithinTrack ? std::min(thumbLength / 2, length / 2) : 0.f;
    const float low = inset;
    const float high = length - inset;
    // Horizontal sliders grow to the right, vertical ones upwards.
    const bool minimumFirst = geometry.vertical == m_inverted;
    // minimumFirst holds for a horizontal slider that is not inverted and for a vertical one that
    // is inverted. Since y grows downward, an upright vertical slider puts its minimum at high,
    // the bottom.
    geometry.minimumAt = minimumFirst ? low : high;
    geometry.maximumAt = minimumFirst ? high : low;

    const double range = static_cast<double>(m_maximum) - m_minimum;
    // An empty range puts the thumb at the minimum end. With 0 to 100, a value of 50 and ends at 4
    // and 196, the centre is 100.
    const float fraction =
        range > 0 ? static_cast<float>((m_value - static_cast<double>(m_minimum)) / range) : 0.f;
    const float centre = geometry.minimumAt + (geometry.maximumAt - geometry.minimumAt) * fraction;
    // (16 - 25.6) / 2 = -4.8, so the thumb sticks out 4.8 past each side of the track.
    const float across = (thickness - thumbThickness) / 2;
    geometry.thumb = geometry.vertical
                         ? sf::FloatRect(across, centre - thumbLength / 2, thumbThickness, thumbLength)
                         : sf::FloatRect(centre - thumbLength / 2, across, thumbLength, thumbThickness);
    return geometry;
}

float Slider::valueAt(float along, const Geometry& geometry) const
{
    const float span = geometry.maximumAt - geometry.minimumAt;
    if (span == 0)
    {
        return m_value;
    }
    // Points beyond either end clamp, so dragging past the track holds the minimum or the maximum.
    const double fraction = std::clamp(static_cast<double>(along - geometry.minimumAt) / span, 0.0, 1.0);
    return static_cast<float>(m_minimum + fraction * (static_cast<double>(m_maximum) - m_minimum));
}

bool Slider::isMouseOnWidget(sf::Vector2f point) const
{
    // The thumb can stick out across the track, so points on it count even outside the widget's
    // rectangle.
    return Widget::isMouseOnWidget(point) || getGeometry().thumb.contains(point);
}

void Slider::mousePressed(sf::Vector2f point)
{
    Widget::mousePressed(point);
    const Geometry geometry = getGeometry();
    const float along = geometry.vertical ? point.y : point.x;
    m_dragging = true;
    if (geometry.thumb.contains(point))
    {
        // Grabbing the thumb off its centre must not make it jump.
        const float centre = geometry.vertical ? geometry.thumb.top + geometry.thumb.height / 2
                                               : geometry.thumb.left + geometry.thumb.width / 2;
        // Grabbing 3 pixels past the centre makes mouseMoved subtract 3, so the thumb stays under
        // the same spot.
        m_grabOffset = along - centre;
        return;
    }
    m_grabOffset = 0;
    // A press on the track jumps the value there, and the drag continues with no offset.
    setValue(valueAt(along, geometry));
}

void Slider::mouseMoved(sf::Vector2f point)
{
    if (!m_dragging)
    {
        return;
    }
    const Geometry geometry = getGeometry();
    setValue(valueAt((geometry.vertical ? point.y : point.x) - m_grabOffset, geometry));
}

void Slider::mouseReleased(sf::Vector2f point, bool pressedHere)
{
    Widget::mouseReleased(point, pressedHere);
    m_dragging = false;
}

void Slider::mouseNoLongerDown()
{
    Widget::mouseNoLongerDown();
    m_dragging = false;
}

bool Slider::mouseWheelScrolled(float delta, sf::Vector2f)
{
    if (!m_changeValueOnScroll || delta == 0)
    {
        return false;
    }
    // Only the sign of the delta counts: one step per event.
    stepBy(delta > 0 ? 1 : -1);
    return true;
}

void Slider::resetMouseState()
{
    Widget::resetMouseState();
    m_dragging = false;
}

bool Slider::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    // Range, value, step and orientation are only stored here, because each depends on the others;
    // the two flags take effect at once.
    if (key == "Minimum")
        m_loadedMinimum = value;
    else if (key == "Maximum")
        m_loadedMaximum = value;
    else if (key == "Value")
        m_loadedValue = value;
    else if (key == "Step")
        m_loadedStep = value;
    else if (key == "VerticalScroll")
    {
        bool vertical = false;
        if (!ValueParser::parseBool(value.text, vertical, error))
        {
            return false;
        }
        m_loadedVertical = vertical;
    }
    else if (key == "InvertedDirection")
        return ValueParser::parseBool(value.text, m_inverted, error);
    else if (key == "ChangeValueOnScroll")
        return ValueParser::parseBool(value.text, m_changeValueOnScroll, error);
    return true;
}

bool Slider::finishLoading(LoadContext&, std::string&)
{
    // The range comes first and the step next, so the value is clamped and snapped against both;
    // orientation goes last because it only swaps the size. Clearing the stored keys afterwards
    // lets a later load start empty.
    readFiniteNumber(m_loadedMinimum, &Slider::setMinimum, *this);
    readFiniteNumber(m_loadedMaximum, &Slider::setMaximum, *this);
    if (m_loadedStep)
    {
        // setStep turns a step that is not finite or not positive into no step.
        setStep(ValueParser::toFloat(m_loadedStep->text));
    }
    readFiniteNumber(m_loadedValue, &Slider::setValue, *this);
    if (m_loadedVertical)
    {
        setVerticalScroll(*m_loadedVertical);
    }
    m_loadedMinimum.reset();
    m_loadedMaximum.reset();
    m_loadedValue.reset();
    m_loadedStep.reset();
    m_loadedVertical.reset();
    return true;
}

void Slider::resetRenderer()
{
    Widget::resetRenderer();
    m_renderer = SliderRenderer();
}

bool Slider::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                 std::string& error)
{
    if (key == "ThumbWithinTrack")
    {
        // ThumbWithinTrack is read here, not through bindRendererKeys; every other key goes to the
        // base.
        return ValueParser::parseBool(value.text, m_renderer.thumbWithinTrack, error);
    }
    return Widget::setRendererProperty(key, value, context, error);
}

void Slider::bindRendererKeys(RendererKeys& keys)
{
    keys.outline("Borders", m_renderer.borders)
        .color("TrackColor", m_renderer.trackColor)
        .color("TrackColorHover", m_renderer.trackColorHover)
        .color("ThumbColor", m_renderer.thumbColor)
        .color("ThumbColorHover", m_renderer.thumbColorHover)
        .color("BorderColor", m_renderer.borderColor)
        .color("BorderColorHover", m_renderer.borderColorHover)
        .texture("TextureTrack", m_renderer.textureTrack)
        .texture("TextureTrackHover", m_renderer.textureTrackHover)
        .texture("TextureThumb", m_renderer.textureThumb)
        .texture("TextureThumbHover", m_renderer.textureThumbHover);
}

void Slider::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    // The thumb keeps its hover look while dragged, even after the mouse leaves the widget.
    const bool hover = isMouseHovering() || m_dragging;
    const auto pick = [hover](const Color& plain, const Color& hovered) -> const Color&
    {
        return hover ? firstSet(hovered, plain) : plain;
    };
    const auto pickTexture = [hover](const Texture& plain, const Texture& hovered) -> const Texture&
    {
        return hover && hovered.isLoaded() ? hovered : plain;
    };

    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    const sf::Color border = pick(m_renderer.borderColor, m_renderer.borderColorHover).toSfml(opacity);

    // A texture replaces the colour.
    const Texture& track = pickTexture(m_renderer.textureTrack, m_renderer.textureTrackHover);
    const Color trackColor =
        track.isLoaded() ? Color::Transparent : pick(m_renderer.trackColor, m_renderer.trackColorHover);
    Shapes::drawFrame(target, states, size, borders, border, trackColor.toSfml(opacity), track, opacity);

    const Geometry geometry = getGeometry();
    const Texture& thumb = pickTexture(m_renderer.textureThumb, m_renderer.textureThumbHover);
    const Color thumbColor =
        thumb.isLoaded() ? Color::Transparent : pick(m_renderer.thumbColor, m_renderer.thumbColorHover);
    sf::RenderStates thumbStates = states;
    // The thumb is drawn as its own frame at the origin of a translated transform, with the
    // borders resolved for the whole widget.
    thumbStates.transform.translate(geometry.thumb.left, geometry.thumb.top);
    Shapes::drawFrame(target, thumbStates, {geometry.thumb.width, geometry.thumb.height}, borders, border,
                      thumbColor.toSfml(opacity), thumb, opacity);
}

} // namespace kestrel::gui
