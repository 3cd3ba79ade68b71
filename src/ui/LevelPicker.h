#pragma once

#include "gameplay/LevelCatalog.h"
#include "gui/Gui.h"

#include <SFML/Graphics/Texture.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace kestrel
{

// The menu's "Levels" screen: every level of the levels' folders in a list, by name, with a small
// picture of the one selected drawn from its map. Selecting a level the reader takes chooses it; one
// it refuses shows as refused, with the reader's message.
class LevelPicker
{
public:
    // The screen's widgets, found by name in the menu's form; missing ones are simply not used.
    void attach(gui::Gui& gui);

    // Reads the folders' levels into the list and selects the chosen one.
    void show(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& chosen);

    // Called with the file of each level the player chooses.
    std::function<void(const std::filesystem::path&)> onChoose;

    const std::vector<LevelCatalog::Level>& getLevels() const { return m_levels; }
    // The picture of the level shown now; null when there is none.
    std::shared_ptr<const sf::Texture> getShownPreview() const;

    // The largest picture the screen shows, in pixels.
    static constexpr unsigned PreviewWidth = 290;
    static constexpr unsigned PreviewHeight = 300;

private:
    void select(int index);
    void setInfo(const std::string& text);

    std::vector<LevelCatalog::Level> m_levels;
    // Drawn when first shown.
    std::vector<std::shared_ptr<const sf::Texture>> m_previews;
    gui::Widget::Ptr m_list;
    gui::Widget::Ptr m_preview;
    gui::Widget::Ptr m_info;
    bool m_filling = false;
};

} // namespace kestrel
