#pragma once

#include <SFML/Graphics/Color.hpp>
#include <cstdint>

namespace kestrel::gui
{

// An RGBA colour that may also be "unset": a state colour such as a hover colour that is unset
// falls back to the widget's plain colour.
class Color
{
public:
    Color() = default;
    Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255);
    Color(const sf::Color& color);

    bool isSet() const { return m_isSet; }
    std::uint8_t getRed() const { return m_color.r; }
    std::uint8_t getGreen() const { return m_color.g; }
    std::uint8_t getBlue() const { return m_color.b; }
    std::uint8_t getAlpha() const { return m_color.a; }

    // The colour with its alpha multiplied by opacity (0..1); unset colours give transparent.
    sf::Color toSfml(float opacity = 1.f) const;
    operator sf::Color() const { return toSfml(); }

    bool operator==(const Color& other) const;
    bool operator!=(const Color& other) const { return !(*this == other); }

    static const Color Black;
    static const Color White;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    static const Color Yellow;
    static const Color Magenta;
    static const Color Cyan;
    static const Color Transparent;

private:
    sf::Color m_color = sf::Color::Transparent;
    bool m_isSet = false;
};

// The first colour that is set, else the fallback.
inline const Color& firstSet(const Color& preferred, const Color& fallback)
{
    return preferred.isSet() ? preferred : fallback;
}

} // namespace kestrel::gui
