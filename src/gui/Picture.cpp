/*
 * Shows an image stretched over the widget, taken either from the renderer's texture file or from
 * a texture the program supplies. Whenever the program's texture is set, it is used for sizing,
 * hit testing and drawing. The widget starts auto-sized, so getContentSize decides its size until
 * a size is set, and finishLoading puts a form's constant zero size back into that mode.
 */
#include "gui/Picture.h"

#include "gui/Color.h"
#include "gui/ValueParser.h"
#include "gui/detail/RendererKeys.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

namespace kestrel::gui
{

Picture::Picture() : Widget("Picture")
{
    setAutoSize(true);
}

Picture::Ptr Picture::create(const std::string& file)
{
    auto picture = std::make_shared<Picture>();
    if (!picture->m_renderer.setTexture(file))
    {
        // A file that cannot be loaded yields no widget at all, not an empty picture.
        return nullptr;
    }
    return picture;
}

bool Picture::isMouseOnWidget(sf::Vector2f point) const
{
    if (m_ignoreMouseEvents || !Widget::isMouseOnWidget(point))
    {
        return false;
    }
    // A program-made texture counts as hit everywhere inside the rectangle; only the file texture
    // is tested for transparent pixels.
    if (m_ownTexture)
    {
        return true;
    }
    return !(usesTransparentTexture() && m_renderer.texture.isTransparentAt(point, getSize()));
}

bool Picture::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    if (key == "IgnoreMouseEvents")
    {
        return ValueParser::parseBool(value.text, m_ignoreMouseEvents, error);
    }
    // Unknown keys are accepted without error.
    return true;
}

bool Picture::finishLoading(LoadContext&, std::string&)
{
    // A form's "Size = (0, 0)" means the image's own size, as no size at all does.
    if (!isAutoSized() && getSizeLayout().isConstant() &&
        getSizeLayout().evaluate(*this) == sf::Vector2f(0, 0))
    {
        setAutoSize(true);
    }
    return true;
}

void Picture::resetRenderer()
{
    Widget::resetRenderer();
    m_renderer = PictureRenderer();
}

void Picture::bindRendererKeys(RendererKeys& keys)
{
    keys.texture("Texture", m_renderer.texture);
}

sf::Vector2f Picture::getContentSize() const
{
    if (m_ownTexture)
    {
        return sf::Vector2f(m_ownTexture->getSize());
    }
    return m_renderer.texture.getImageSize();
}

void Picture::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    if (m_ownTexture)
    {
        const sf::Vector2u own = m_ownTexture->getSize();
        // A texture with a zero side would divide by zero in the scale below, so nothing is drawn.
        if (own.x == 0 || own.y == 0)
        {
            return;
        }
        sf::Sprite sprite(*m_ownTexture);
        sprite.setScale(size.x / static_cast<float>(own.x), size.y / static_cast<float>(own.y));
        sprite.setColor(Color::White.toSfml(opacity));
        target.draw(sprite, states);
        return;
    }
    m_renderer.texture.draw(target, states, sf::FloatRect(0, 0, size.x, size.y),
                            Color::White.toSfml(opacity));
}

} // namespace kestrel::gui
