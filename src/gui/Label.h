#pragma once

#include "gui/LabelRenderer.h"
#include "gui/Widget.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string>
#include <vector>

namespace kestrel::gui
{

// Text on the screen. A label sizes itself to its text until it is given a size; with a size, the
// text wraps at the inner width and is aligned inside it.
class Label : public Widget
{
public:
    using Ptr = std::shared_ptr<Label>;

    enum class HorizontalAlignment
    {
        Left,
        Center,
        Right
    };
    enum class VerticalAlignment
    {
        Top,
        Center,
        Bottom
    };

    Label();
    static Ptr create(const std::string& text = "");

    void setText(const std::string& text) { m_text = sf::String::fromUtf8(text.begin(), text.end()); }
    std::string getText() const;
    void setTextSize(unsigned int size) { m_textSize = size; }
    unsigned int getTextSize() const { return m_textSize; }
    void setHorizontalAlignment(HorizontalAlignment alignment) { m_horizontalAlignment = alignment; }
    HorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment) { m_verticalAlignment = alignment; }
    VerticalAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    // Sizing to the text again after a size was given.
    void setAutoSize(bool autoSize) { Widget::setAutoSize(autoSize); }
    bool getAutoSize() const { return isAutoSized(); }
    // Wraps a self-sizing label's text at this width; 0 for no limit.
    void setMaximumTextWidth(float width) { m_maximumTextWidth = width; }
    void ignoreMouseEvents(bool ignore) { m_ignoreMouseEvents = ignore; }

    LabelRenderer* getRenderer() { return &m_renderer; }
    const LabelRenderer* getRenderer() const { return &m_renderer; }

    bool isMouseOnWidget(sf::Vector2f point) const override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    sf::Vector2f getContentSize() const override;

private:
    struct Line
    {
        sf::String text;
        float width = 0;
    };

    // The text as lines wrapped at the width (0: at line breaks only), worked out again only when
    // the text, the font, the size, the style or the width change.
    const std::vector<Line>& getLines(const sf::Font& font, float wrapWidth) const;

    sf::String m_text;
    unsigned int m_textSize = 13;
    HorizontalAlignment m_horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Top;
    float m_maximumTextWidth = 0;
    bool m_ignoreMouseEvents = false;
    LabelRenderer m_renderer = LabelRenderer::defaultLook();

    struct Wrapped
    {
        bool valid = false;
        sf::String text;
        const sf::Font* font = nullptr;
        unsigned int size = 0;
        sf::Uint32 style = 0;
        float wrapWidth = 0;
        std::vector<Line> lines;
    };
    mutable Wrapped m_wrapped;
    mutable std::vector<sf::Text> m_lineTexts;
};

} // namespace kestrel::gui
