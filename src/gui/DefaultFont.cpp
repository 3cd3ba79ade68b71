/*
 * Keeps one process-wide font record in a function-local static: get() loads the configured file
 * lazily, once, and setFile() swaps in another file only after it has loaded.
 */
#include "gui/DefaultFont.h"

#include <SFML/System/Err.hpp>
#include <filesystem>

namespace kestrel::gui
{

DefaultFont::State& DefaultFont::state()
{
    static State instance;
    return instance;
}

std::shared_ptr<const sf::Font> DefaultFont::get()
{
    State& current = state();
    // The tried flag stops a failed load from being retried and reported again on every later
    // call; setFile can still replace the font.
    if (!current.font && !current.tried)
    {
        current.tried = true;
        auto font = std::make_shared<sf::Font>();
        std::error_code error;
        if (std::filesystem::is_regular_file(current.file, error) && font->loadFromFile(current.file))
        {
            current.font = font;
        }
        else
        {
            sf::err() << "GUI: cannot read the font \"" << current.file
                      << "\" (Debian package fonts-dejavu-core); widgets are drawn without text."
                      << std::endl;
        }
    }
    return current.font;
}

bool DefaultFont::setFile(const std::string& path)
{
    auto font = std::make_shared<sf::Font>();
    std::error_code error;
    // Loading into a fresh font first leaves the current file and font untouched on failure; the
    // error_code overload of is_regular_file reports a missing path without throwing.
    if (!std::filesystem::is_regular_file(path, error) || !font->loadFromFile(path))
    {
        sf::err() << "GUI: cannot read the font \"" << path << "\"; keeping \"" << state().file << "\"."
                  << std::endl;
        return false;
    }
    State& current = state();
    current.file = path;
    current.font = font;
    current.tried = true;
    return true;
}

const std::string& DefaultFont::getFile()
{
    return state().file;
}

} // namespace kestrel::gui
