#pragma once

#include "gui/PictureRenderer.h"
#include "gui/Widget.h"

#include <string>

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
};

} // namespace kestrel::gui
