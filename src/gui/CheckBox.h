#pragma once

#include "gui/CheckBoxRenderer.h"
#include "gui/INavigable.h"
#include "gui/Signal.h"
#include "gui/Widget.h"
#include "gui/detail/MeasuredLine.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string>

namespace kestrel::gui
{

// A box the player ticks or clears, with a text beside it. The widget's size is the box's; the
// text is drawn to its right. A click on the box, or on the text (unless the text is made
// unclickable), toggles it when the left button is released where it was pressed; so do Space and
// Return while it has the focus, and a controller's press.
//
// onCheck fires once when the box becomes checked, onUncheck when it becomes unchecked, and
// onChange on both, whatever changed it: the player, or the program through setChecked. Setting
// the state it already has fires nothing.
class CheckBox : public Widget, public INavigable
{
public:
    using Ptr = std::shared_ptr<CheckBox>;

    CheckBox();
    static Ptr create(const std::string& text = "");

    void setText(const std::string& text);
    std::string getText() const;
    // 0 fits the text to the box's height.
    void setTextSize(unsigned int size) { m_textSize = size; }
    unsigned int getTextSize() const { return m_textSize; }
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    // Whether a click on the text toggles the box as a click on the box does.
    void setTextClickable(bool clickable) { m_textClickable = clickable; }
    bool isTextClickable() const { return m_textClickable; }

    CheckBoxRenderer* getRenderer() { return &m_renderer; }
    const CheckBoxRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or whether the box is now checked.
    Signal<bool> onCheck;
    Signal<bool> onUncheck;
    Signal<bool> onChange;

    // Press toggles the box; the directions are left to the navigator.
    bool navigate(NavigationKey key) override;

    // The box, and the text as it was last drawn when it is clickable.
    bool isMouseOnWidget(sf::Vector2f point) const override;
    void mouseReleased(sf::Vector2f point, bool pressedHere) override;
    bool keyPressed(const sf::Event::KeyEvent& key) override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;

private:
    void drawCheckMark(sf::RenderTarget& target, const sf::RenderStates& states, sf::FloatRect inside,
                       sf::Color color) const;

    sf::String m_text;
    unsigned int m_textSize = 13;
    bool m_checked = false;
    bool m_textClickable = true;
    CheckBoxRenderer m_renderer = CheckBoxRenderer::defaultLook();

    // Kept between frames so that unchanged text is not laid out again.
    mutable MeasuredLine m_measured;
    mutable sf::Text m_drawnText;
    // Where the drawn text ends, from the box's left edge: the player clicks what was drawn.
    mutable float m_drawnTextRight = 0;
};

} // namespace kestrel::gui
