#pragma once

#include "gui/Texture.h"

#include <string>

namespace kestrel::gui
{

// The look of a picture: its image.
struct PictureRenderer
{
    Texture texture;

    bool setTexture(const std::string& file) { return texture.load(file); }
};

} // namespace kestrel::gui
