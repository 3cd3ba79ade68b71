/*
 * Defines the named colours and the two value operations: conversion to an SFML colour scaled by
 * opacity, and comparison. Each constructor that takes channels marks the colour set; only the
 * default one leaves it unset and transparent.
 */
#include "gui/Color.h"

#include <algorithm>
#include <cmath>

namespace kestrel::gui
{

const Color Color::Black{0, 0, 0};
const Color Color::White{255, 255, 255};
const Color Color::Red{255, 0, 0};
const Color Color::Green{0, 255, 0};
const Color Color::Blue{0, 0, 255};
const Color Color::Yellow{255, 255, 0};
const Color Color::Magenta{255, 0, 255};
const Color Color::Cyan{0, 255, 255};
const Color Color::Transparent{0, 0, 0, 0};

Color::Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
    : m_color(red, green, blue, alpha)
    , m_isSet(true)
{
}

Color::Color(const sf::Color& color) : m_color(color), m_isSet(true) {}

sf::Color Color::toSfml(float opacity) const
{
    if (!m_isSet)
    {
        return sf::Color::Transparent;
    }
    sf::Color result = m_color;
    // Opacity is clamped to 0..1 and the product rounded; e.g. alpha 255 at opacity 0.5 gives
    // 127.5, rounded to 128.
    const float alpha = std::round(static_cast<float>(m_color.a) * std::clamp(opacity, 0.f, 1.f));
    result.a = static_cast<sf::Uint8>(alpha);
    return result;
}

bool Color::operator==(const Color& other) const
{
    if (m_isSet != other.m_isSet)
    {
        return false;
    }
    // Two unset colours compare equal whatever channels they hold.
    return !m_isSet || m_color == other.m_color;
}

} // namespace kestrel::gui
