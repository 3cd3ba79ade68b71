#pragma once

#include "gui/Button.h"

namespace kestrel::gui
{

// A button that form files may also give an image; it behaves as a Button (and is found as one).
// The image is read but not drawn.
class BitmapButton : public Button
{
public:
    using Ptr = std::shared_ptr<BitmapButton>;

    BitmapButton();

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;

private:
    Texture m_image;
};

} // namespace kestrel::gui
