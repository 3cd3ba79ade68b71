#pragma once

#include "gui/PictureRenderer.h"
#include "gui/Widget.h"

#include <SFML/Graphics/Texture.hpp>
#include <memory>
#include <string>
#include <utility>

namespace kestrel::gui
{

// An image stretched over the widget. Without a size of its own it takes the image's size.
class Picture : public Widget
{
public:
    using Ptr = std::shared_ptr<Picture>;

    Picture();
    // Empty (with the reason on sf::err()) when the file cannot be read.
    static Ptr create(const std::string& file);

    // Shows a texture made by the program (a picture drawn at run time) in place of the renderer's
    // image file, stretched the same way; null goes back to the file.
    void setTexture(std::shared_ptr<const sf::Texture> texture) { m_ownTexture = std::move(texture); }
    const std::shared_ptr<const sf::Texture>& getOwnTexture() const { return m_ownTexture; }

    void ignoreMouseEvents(bool ignore) { m_ignoreMouseEvents = ignore; }
    bool isIgnoringMouseEvents() const { return m_ignoreMouseEvents; }

    PictureRenderer* getRenderer() { return &m_renderer; }
    const PictureRenderer* getRenderer() const { return &m_renderer; }

    bool isMouseOnWidget(sf::Vector2f point) const override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    bool finishLoading(LoadContext& context, std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    sf::Vector2f getContentSize() const override;

private:
    bool m_ignoreMouseEvents = false;
    PictureRenderer m_renderer;
    std::shared_ptr<const sf::Texture> m_ownTexture;
};

} // namespace kestrel::gui
