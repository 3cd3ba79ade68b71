/*
 * Holds the state for building one form: file names resolved once and remembered, shared renderer
 * sections by name, and notes. Textures and fonts both resolve through resolvePath, and a file
 * that cannot be read becomes a note, not a load failure.
 */
#include "gui/detail/LoadContext.h"

#include "gui/ValueParser.h"

#include <filesystem>

namespace kestrel::gui
{

namespace
{

bool fileExists(const std::string& path)
{
    // With the error_code overload a filesystem error does not throw; such a path counts as
    // absent.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

LoadContext::LoadContext(std::string formDirectory) : m_formDirectory(std::move(formDirectory)) {}

std::string LoadContext::resolvePath(const std::string& file)
{
    // Each name is probed on disk once per form, however many widgets use it.
    const auto known = m_resolved.find(file);
    if (known != m_resolved.end())
    {
        return known->second;
    }

    std::string resolved = file;
    if (!m_formDirectory.empty() && !std::filesystem::path(file).is_absolute())
    {
        const std::string besideForm = (std::filesystem::path(m_formDirectory) / file).generic_string();
        // Older forms name files relative to the working folder; they still work.
        resolved = fileExists(besideForm) || !fileExists(file) ? besideForm : file;
    }
    m_resolved[file] = resolved;
    return resolved;
}

bool LoadContext::loadTexture(const FormValue& value, Texture& texture, std::string& error)
{
    TextureOptions options;
    if (!ValueParser::parseTexture(value.text, options, error))
    {
        return false;
    }
    // Reset first, so an empty file name or an unreadable file leaves no earlier image behind.
    texture.reset();
    if (options.file.empty())
    {
        return true;
    }
    const std::string path = resolvePath(options.file);
    if (!fileExists(path) || !texture.load(path, options))
    {
        addNote(value.line, "cannot read the image \"" + path + "\"; the widget is shown without it");
    }
    return true;
}

void LoadContext::loadFont(const FormValue& value, std::shared_ptr<const sf::Font>& font)
{
    const std::string file = ValueParser::parseString(ValueParser::trim(value.text));
    const std::string lower = ValueParser::toLower(file);
    if (lower.empty() || lower == "null" || lower == "nullptr" || lower == "none")
    {
        font.reset();
        return;
    }
    const std::string path = resolvePath(file);
    auto loaded = std::make_shared<sf::Font>();
    if (!fileExists(path) || !loaded->loadFromFile(path))
    {
        addNote(value.line, "cannot read the font \"" + path + "\"; the widget uses the default font");
        font.reset();
        return;
    }
    font = loaded;
}

void LoadContext::addSharedRenderer(const std::string& name, const FormNode& section)
{
    // Only the section's address is kept, so the FormNode tree must outlive every lookup. A
    // repeated name replaces the earlier section.
    m_sharedRenderers[name] = &section;
}

const FormNode* LoadContext::findSharedRenderer(const std::string& name) const
{
    const auto it = m_sharedRenderers.find(name);
    return it == m_sharedRenderers.end() ? nullptr : it->second;
}

void LoadContext::addNote(int line, const std::string& text)
{
    m_notes.emplace_back(line, text);
}

} // namespace kestrel::gui
