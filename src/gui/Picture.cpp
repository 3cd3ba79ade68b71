#include "gui/Picture.h"

#include "gui/Color.h"
#include "gui/ValueParser.h"
#include "gui/detail/RendererKeys.h"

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
    return !(usesTransparentTexture() && m_renderer.texture.isTransparentAt(point, getSize()));
}

bool Picture::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    if (key == "IgnoreMouseEvents")
    {
        return ValueParser::parseBool(value.text, m_ignoreMouseEvents, error);
    }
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
    return m_renderer.texture.getImageSize();
}

void Picture::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const sf::Vector2f size = getSize();
    m_renderer.texture.draw(target, states, sf::FloatRect(0, 0, size.x, size.y),
                            Color::White.toSfml(opacity));
}

} // namespace kestrel::gui
