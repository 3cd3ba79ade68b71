#pragma once

#include "gui/Texture.h"
#include "gui/detail/FormNode.h"

#include <SFML/Graphics/Font.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::gui
{

// What building widgets from one form needs besides the section at hand: where the form lives
// (file names in it are relative to its folder), its shared renderer sections, and the notes
// gathered on the way (files that could not be read).
class LoadContext
{
public:
    // formDirectory is the folder part of the form's path as given, empty for the working folder.
    explicit LoadContext(std::string formDirectory);

    // Names are tried next to the form first, then as given (relative to the working folder);
    // absolute names are used as they are.
    std::string resolvePath(const std::string& file);

    // Fills the texture from a "Texture = ..." value; false only for a malformed value. A file that
    // cannot be read leaves the texture empty and adds a note naming it.
    bool loadTexture(const FormValue& value, Texture& texture, std::string& error);

    // A "Font = ..." value: a file name, or null/None for the default font. A file that cannot be
    // read leaves the default font and adds a note.
    void loadFont(const FormValue& value, std::shared_ptr<const sf::Font>& font);

    void addSharedRenderer(const std::string& name, const FormNode& section);
    const FormNode* findSharedRenderer(const std::string& name) const;

    void addNote(int line, const std::string& text);
    const std::vector<std::pair<int, std::string>>& getNotes() const { return m_notes; }

private:
    std::string m_formDirectory;
    std::map<std::string, std::string> m_resolved;
    std::map<std::string, const FormNode*> m_sharedRenderers;
    std::vector<std::pair<int, std::string>> m_notes;
};

} // namespace kestrel::gui
