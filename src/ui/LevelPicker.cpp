/*
 * Fills a list widget with the catalog's levels, draws each level's preview texture the first time
 * it is selected and keeps it, and writes the level's name or its refusal into an info label.
 * attach finds the three widgets by name and routes the list's selection to select. show rebuilds
 * the levels and the empty texture cache, then selects the row whose file is the same file as the
 * chosen path. m_filling is raised for the whole of show, so neither the list's own selection
 * events nor the first select call onChoose; only selections made afterwards hand a file to
 * onChoose.
 */
#include "ui/LevelPicker.h"

#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Picture.h"
#include "level/LevelPreview.h"

namespace kestrel
{

void LevelPicker::attach(gui::Gui& gui)
{
    m_list = gui.get("LevelList");
    m_preview = gui.get("LevelPreview");
    m_info = gui.get("LevelInfo");
    // When the widget is missing or is not a ListBox, no handler is connected and a click in the
    // list never reaches select.
    if (const auto list = std::dynamic_pointer_cast<gui::ListBox>(m_list))
    {
        // The list owns the handler: a plain pointer back keeps it from owning itself.
        gui::ListBox* rows = list.get();
        list->onItemSelect.connect(
            [this, rows]
            {
                // Adding rows and setting the selected row inside show can fire this handler;
                // m_filling keeps those calls from selecting again.
                if (!m_filling)
                    select(rows->getSelectedItemIndex());
            });
    }
}

void LevelPicker::show(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& chosen)
{
    m_levels = LevelCatalog::list(folders);
    // The cache is reset together with the levels so that index i of both vectors stays the same
    // level, and no picture of an earlier listing survives.
    m_previews.assign(m_levels.size(), nullptr);
    const auto list = std::dynamic_pointer_cast<gui::ListBox>(m_list);
    int chosenIndex = -1;
    m_filling = true;
    if (list)
        list->removeAllItems();
    for (std::size_t i = 0; i < m_levels.size(); ++i)
    {
        const LevelCatalog::Level& level = m_levels[i];
        if (list)
            list->addItem(level.isRefused() ? level.name + " (refused)" : level.name, std::to_string(i));
        std::error_code error;
        // equivalent compares through the file system, so two spellings of one file match; the
        // error_code overload turns a missing file into no match instead of an exception. Only the
        // first matching level is kept.
        if (chosenIndex < 0 && std::filesystem::equivalent(level.file, chosen, error))
            chosenIndex = static_cast<int>(i);
    }
    if (list && chosenIndex >= 0)
        list->setSelectedItemByIndex(static_cast<std::size_t>(chosenIndex));
    // Showing the chosen level chooses nothing anew.
    select(chosenIndex);
    m_filling = false;
}

void LevelPicker::select(int index)
{
    const auto picture = std::dynamic_pointer_cast<gui::Picture>(m_preview);
    // Covers the -1 from show when nothing matched, and any index past the end of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= m_levels.size())
    {
        if (picture)
            picture->setTexture(nullptr);
        setInfo("");
        return;
    }
    const LevelCatalog::Level& level = m_levels[static_cast<std::size_t>(index)];
    if (level.isRefused())
    {
        if (picture)
            picture->setTexture(nullptr);
        setInfo("Refused: " + level.map->getStatusMessage());
        return;
    }
    std::shared_ptr<const sf::Texture>& preview = m_previews[static_cast<std::size_t>(index)];
    // A null texture from rendering stays null in the cache, so the next selection of this level
    // tries to render it again.
    if (!preview)
        preview = renderLevelPreview(*level.map, level.file.parent_path(), {PreviewWidth, PreviewHeight});
    if (picture)
    {
        picture->setTexture(preview);
        // The picture keeps the map's proportions, at the top of its place.
        if (preview)
            picture->setSize(sf::Vector2f(preview->getSize()));
    }
    setInfo("Next matches: " + level.name);
    // Not called during show, which only displays the level that is already chosen.
    if (onChoose && !m_filling)
        onChoose(level.file);
}

std::shared_ptr<const sf::Texture> LevelPicker::getShownPreview() const
{
    const auto picture = std::dynamic_pointer_cast<gui::Picture>(m_preview);
    return picture ? picture->getOwnTexture() : nullptr;
}

void LevelPicker::setInfo(const std::string& text)
{
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(m_info))
        label->setText(text);
}

} // namespace kestrel
