#pragma once

#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

namespace kestrel::gui
{

// The width of one line of text, measured again only when the text, font, size or style change:
// widgets ask every frame, and measuring reads every glyph.
class MeasuredLine
{
public:
    float width(const sf::String& text, const sf::Font& font, unsigned int size, sf::Uint32 style)
    {
        if (!m_valid || &font != m_font || size != m_size || style != m_style || text != m_text)
        {
            m_text = text;
            m_font = &font;
            m_size = size;
            m_style = style;
            m_width = TextLayout::measureLine(text, font, size, style);
            m_valid = true;
        }
        return m_width;
    }

private:
    sf::String m_text;
    const sf::Font* m_font = nullptr;
    unsigned int m_size = 0;
    sf::Uint32 m_style = 0;
    float m_width = 0;
    bool m_valid = false;
};

} // namespace kestrel::gui
