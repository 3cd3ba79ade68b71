#pragma once

#include "gui/ButtonRenderer.h"
#include "gui/INavigable.h"
#include "gui/Signal.h"
#include "gui/Widget.h"
#include "gui/detail/MeasuredLine.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string>

namespace kestrel::gui
{

// A push button with centred text. It fires onPress when the left mouse button is released over
// it after being pressed on it, on Space or Return while it has the focus (a click gives it), and
// on a controller's press.
class Button : public Widget, public INavigable
{
public:
    using Ptr = std::shared_ptr<Button>;

    Button();
    static Ptr create(const std::string& text = "");

    void setText(const std::string& text) { m_text = sf::String::fromUtf8(text.begin(), text.end()); }
    std::string getText() const;
    // 0 fits the text to the button's height.
    void setTextSize(unsigned int size) { m_textSize = size; }
    unsigned int getTextSize() const { return m_textSize; }

    ButtonRenderer* getRenderer() { return &m_renderer; }
    const ButtonRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or the button's text (const std::string&).
    Signal<const std::string&> onPress;

    // Presses the button as a click would.
    void press();
    // Press presses the button; the directions are left to the navigator.
    bool navigate(NavigationKey key) override;

    bool isMouseOnWidget(sf::Vector2f point) const override;
    void mouseReleased(sf::Vector2f point, bool pressedHere) override;
    bool keyPressed(const sf::Event::KeyEvent& key) override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    void resetRenderer() override;

protected:
    // For buttons that form files know under another type name.
    explicit Button(std::string type);

    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    sf::Vector2f getContentSize() const override;

private:
    unsigned int getDrawnTextSize(sf::Vector2f innerSize) const;

    sf::String m_text;
    unsigned int m_textSize = 13;
    ButtonRenderer m_renderer = ButtonRenderer::defaultLook();
    // Kept between frames so that unchanged text is not laid out again.
    mutable MeasuredLine m_measured;
    mutable sf::Text m_drawnText;
};

} // namespace kestrel::gui
