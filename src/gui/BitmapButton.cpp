/*
 * Adds an Image property to Button's form loading: it is read into m_image, and every other key
 * falls through to Button.
 */
#include "gui/BitmapButton.h"

#include "gui/detail/LoadContext.h"

namespace kestrel::gui
{

BitmapButton::BitmapButton() : Button("BitmapButton") {}

bool BitmapButton::loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                std::string& error)
{
    if (key == "Image")
    {
        return context.loadTexture(value, m_image, error);
    }
    return Button::loadProperty(key, value, context, error);
}

} // namespace kestrel::gui
