#pragma once

#include "gui/INavigable.h"
#include "gui/Signal.h"
#include "gui/SliderRenderer.h"
#include "gui/Widget.h"

#include <optional>

namespace kestrel::gui
{

// A thumb on a track that picks a number between a minimum and a maximum, in steps. Dragging the
// thumb or clicking the track moves it, as do the arrow keys while it has the focus, the mouse
// wheel, and a controller's left and right. A slider taller than wide lies vertically, its minimum
// at the bottom; InvertedDirection puts the minimum at the other end.
//
// The value always lies between the minimum and the maximum and on a step from the minimum.
// onValueChange fires once for every change of the value, whatever changed it: the player, or the
// program through setValue, setMinimum, setMaximum or setStep. Setting the same value again fires
// nothing.
class Slider : public Widget, public INavigable
{
public:
    using Ptr = std::shared_ptr<Slider>;

    Slider();
    static Ptr create(float minimum = 0, float maximum = 10);

    // A minimum above the maximum raises the maximum to it, and a maximum below the minimum lowers
    // the minimum; the value is brought inside. Numbers that are not finite are ignored.
    void setMinimum(float minimum);
    float getMinimum() const { return m_minimum; }
    void setMaximum(float maximum);
    float getMaximum() const { return m_maximum; }
    // Clamped to the range and rounded to the nearest step; a number that is not finite is ignored.
    void setValue(float value);
    float getValue() const { return m_value; }
    // The distance between the values the slider takes; 0 (what a negative or non-finite step
    // gives) lets it take any value, and makes keys move it by a twentieth of the range.
    void setStep(float step);
    float getStep() const { return m_step; }

    // Whether the slider lies vertically: it does when it is taller than wide. Changing it swaps
    // the width and the height.
    void setVerticalScroll(bool vertical);
    bool getVerticalScroll() const;
    // Puts the minimum on the right (or at the top).
    void setInvertedDirection(bool inverted) { m_inverted = inverted; }
    bool getInvertedDirection() const { return m_inverted; }
    // Whether the mouse wheel over the slider moves it a step.
    void setChangeValueOnScroll(bool change) { m_changeValueOnScroll = change; }
    bool getChangeValueOnScroll() const { return m_changeValueOnScroll; }

    SliderRenderer* getRenderer() { return &m_renderer; }
    const SliderRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or the new value.
    Signal<float> onValueChange;

    // Left and right move the thumb a step that way; the rest is left to the navigator.
    bool navigate(NavigationKey key) override;

    bool isMouseOnWidget(sf::Vector2f point) const override;
    void mousePressed(sf::Vector2f point) override;
    void mouseReleased(sf::Vector2f point, bool pressedHere) override;
    void mouseMoved(sf::Vector2f point) override;
    void mouseNoLongerDown() override;
    bool mouseWheelScrolled(float delta, sf::Vector2f point) override;
    void resetMouseState() override;
    // The arrow keys move the thumb a step (along the slider they move it that way; across it, up
    // and right raise the value); Home and End go to the ends.
    bool keyPressed(const sf::Event::KeyEvent& key) override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    bool finishLoading(LoadContext& context, std::string& error) override;
    void resetRenderer() override;
    bool setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                             std::string& error) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;

private:
    struct Geometry
    {
        bool vertical = false;
        sf::FloatRect thumb;
        // Where the thumb's centre lies at the minimum and at the maximum, along the slider.
        float minimumAt = 0;
        float maximumAt = 0;
    };
    // Both ends at once; the value is brought inside.
    void setRange(float minimum, float maximum);
    Geometry getGeometry() const;
    float valueAt(float along, const Geometry& geometry) const;
    // Moves the value one step up (+1) or down (-1).
    void stepBy(int direction);
    // Which way a key moves the value: +1, -1, or 0 for keys that do not move it.
    int directionOf(sf::Keyboard::Key key) const;

    float m_minimum = 0;
    float m_maximum = 10;
    float m_value = 0;
    float m_step = 1;
    bool m_inverted = false;
    bool m_changeValueOnScroll = true;
    bool m_dragging = false;
    // Along the slider, from the thumb's centre to where it was grabbed.
    float m_grabOffset = 0;
    SliderRenderer m_renderer = SliderRenderer::defaultLook();

    // Form keys that depend on each other, applied in a fixed order once all keys are read.
    std::optional<FormValue> m_loadedMinimum;
    std::optional<FormValue> m_loadedMaximum;
    std::optional<FormValue> m_loadedValue;
    std::optional<FormValue> m_loadedStep;
    std::optional<bool> m_loadedVertical;
};

} // namespace kestrel::gui
