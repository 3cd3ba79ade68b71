#pragma once

#include "gui/ScrollingWidget.h"
#include "gui/Signal.h"
#include "gui/TextAreaRenderer.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string>
#include <vector>

namespace kestrel::gui
{

// A box of text that wraps at its inner width and scrolls when it does not fit. The game only
// writes into text areas, so the player cannot type into them (ReadOnly or not).
class TextArea : public ScrollingWidget
{
public:
    using Ptr = std::shared_ptr<TextArea>;

    TextArea();
    static Ptr create();

    // Replaces the whole text (cut to the maximum length when there is one).
    void setText(const std::string& text);
    std::string getText() const;
    // Grey hint shown while the text is empty.
    void setDefaultText(const std::string& text);
    std::string getDefaultText() const;
    // At least 1.
    void setTextSize(unsigned int size);
    unsigned int getTextSize() const { return m_textSize; }
    // 0 for no limit.
    void setMaximumCharacters(std::size_t maximum);
    std::size_t getMaximumCharacters() const { return m_maximumCharacters; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setVerticalScrollbarPolicy(Scroller::Policy policy)
    {
        m_scroller.setPolicy(policy);
        m_linesValid = false;
    }

    // The text as wrapped at the current size.
    std::vector<std::string> getLines() const;

    TextAreaRenderer* getRenderer() { return &m_renderer; }
    const TextAreaRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or the new text.
    Signal<const std::string&> onTextChange;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    sf::FloatRect updateScrollbar() const override { return updateLayout().track; }
    float getLineHeight() const override;

private:
    struct Geometry
    {
        sf::FloatRect text;  // where lines go: inside borders, padding, margins and scrollbar
        sf::FloatRect track; // the scrollbar
    };

    // Wraps the text for the current size (kept until text, size or font change) and brings the
    // scrollbar up to date.
    Geometry updateLayout() const;

    sf::String m_text;
    sf::String m_defaultText;
    unsigned int m_textSize = 13;
    std::size_t m_maximumCharacters = 0;
    bool m_readOnly = false;
    TextAreaRenderer m_renderer = TextAreaRenderer::defaultLook();

    mutable std::vector<sf::String> m_lines;
    mutable bool m_linesValid = false;
    mutable float m_wrappedWidth = -1;
    mutable unsigned int m_wrappedSize = 0;
    mutable const sf::Font* m_wrappedFont = nullptr;
    mutable float m_wrappedBarWidth = 0;
    mutable bool m_barShown = false;
    // The wrapped lines as one text, kept between frames so that it is not laid out again.
    mutable sf::Text m_drawnText;
};

} // namespace kestrel::gui
