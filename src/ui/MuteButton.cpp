/*
 * Places a speaker badge 64 pixels square, 24 pixels in from the bottom right corner of the given
 * screen size, shows one of two pictures depending on the muted flag, and hit-tests points against
 * the circle inside that square. setMuted records the flag even before loading; load applies it
 * once both pictures are read.
 */
#include "ui/MuteButton.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace kestrel
{
namespace
{

constexpr float Size = 64.f;
constexpr float Margin = 24.f;

} // namespace

MuteButton::MuteButton(sf::Vector2f screenSize) : m_screenSize(screenSize)
{
    // Example: a 1920 × 1080 screen puts the badge's top left at (1832, 992).
    m_sprite.setPosition(m_screenSize.x - Size - Margin, m_screenSize.y - Size - Margin);
}

bool MuteButton::load(const std::filesystem::path& soundOnPicture,
                      const std::filesystem::path& soundOffPicture)
{
    // The && stops at the first failure, so the second picture is not read when the first fails;
    // m_loaded is false in either case.
    m_loaded =
        m_soundOn.loadFromFile(soundOnPicture.string()) && m_soundOff.loadFromFile(soundOffPicture.string());
    if (m_loaded)
    {
        m_soundOn.setSmooth(true);
        m_soundOff.setSmooth(true);
        setMuted(m_muted);
    }
    return m_loaded;
}

void MuteButton::setMuted(bool muted)
{
    m_muted = muted;
    if (!m_loaded)
        return;
    const sf::Texture& picture = muted ? m_soundOff : m_soundOn;
    m_sprite.setTexture(picture, true);
    // The scale stretches any picture to 64 × 64; a 128 × 128 picture gets 0.5 on both axes.
    m_sprite.setScale(Size / static_cast<float>(picture.getSize().x),
                      Size / static_cast<float>(picture.getSize().y));
}

sf::FloatRect MuteButton::getBounds() const
{
    return sf::FloatRect(m_sprite.getPosition(), sf::Vector2f(Size, Size));
}

bool MuteButton::contains(sf::Vector2f screenPoint) const
{
    // A round badge: the corners of its square are not part of it.
    const sf::FloatRect bounds = getBounds();
    const sf::Vector2f centre(bounds.left + Size / 2.f, bounds.top + Size / 2.f);
    const sf::Vector2f offset = screenPoint - centre;
    // Squared distances avoid a square root; the radius is 32, so a square corner, about 45 pixels
    // from the centre, is outside.
    return offset.x * offset.x + offset.y * offset.y <= (Size / 2.f) * (Size / 2.f);
}

void MuteButton::draw(sf::RenderTarget& target) const
{
    if (m_loaded)
        target.draw(m_sprite);
}

} // namespace kestrel
