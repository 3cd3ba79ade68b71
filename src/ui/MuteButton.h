#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <filesystem>

namespace sf
{
class RenderTarget;
}

namespace kestrel
{

// The speaker in the bottom right corner of the menu and the match: it shows whether the sound is
// on, and a click on it toggles the sound. Drawn and hit-tested in screen coordinates (the whole
// picture, whatever the window's size).
class MuteButton
{
public:
    explicit MuteButton(sf::Vector2f screenSize);

    // Reads the pictures of the two states. Without them the button is not drawn; M still mutes.
    bool load(const std::filesystem::path& soundOnPicture, const std::filesystem::path& soundOffPicture);

    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    bool contains(sf::Vector2f screenPoint) const;
    sf::FloatRect getBounds() const;

    void draw(sf::RenderTarget& target) const;

private:
    sf::Vector2f m_screenSize;
    sf::Texture m_soundOn;
    sf::Texture m_soundOff;
    sf::Sprite m_sprite;
    bool m_loaded = false;
    bool m_muted = false;
};

} // namespace kestrel
