#pragma once

#include <SFML/Graphics/Font.hpp>
#include <memory>
#include <string>

namespace kestrel::gui
{

// The font every widget uses unless its renderer names another: DejaVu Sans, read from where
// Debian's fonts-dejavu-core package installs it (the face the form files' own tools are drawn
// with). A program may point it at another file before the first text is drawn.
class DefaultFont
{
public:
    static constexpr const char* SystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Loaded on first use; empty (after one message on sf::err()) when the file cannot be read.
    static std::shared_ptr<const sf::Font> get();

    // Uses another font file from now on; false, keeping the current font, when it cannot be read.
    static bool setFile(const std::string& path);
    static const std::string& getFile();

private:
    struct State
    {
        std::string file = SystemPath;
        std::shared_ptr<const sf::Font> font;
        bool tried = false;
    };
    static State& state();
};

} // namespace kestrel::gui
