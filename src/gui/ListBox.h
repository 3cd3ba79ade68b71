#pragma once

#include "gui/ListBoxRenderer.h"
#include "gui/ScrollingWidget.h"
#include "gui/Signal.h"
#include "gui/detail/MeasuredLine.h"

#include <SFML/Graphics/Text.hpp>
#include <string>
#include <vector>

namespace kestrel::gui
{

// A list of rows, each with a text and an id. A click selects a row; a scrollbar appears when
// the rows do not fit.
class ListBox : public ScrollingWidget
{
public:
    using Ptr = std::shared_ptr<ListBox>;

    enum class TextAlignment
    {
        Left,
        Center,
        Right
    };

    ListBox();
    static Ptr create();

    // Appends a row and returns its index; when the list is full (see setMaximumItems) nothing is
    // added and the maximum is returned.
    std::size_t addItem(const std::string& text, const std::string& id = "");
    // Clears the rows, the selection and the hover, and scrolls back to the top.
    void removeAllItems();
    bool removeItemByIndex(std::size_t index);

    std::size_t getItemCount() const { return m_items.size(); }
    std::vector<std::string> getItems() const;
    std::vector<std::string> getItemIds() const;
    // Empty text when out of range.
    std::string getItemByIndex(std::size_t index) const;
    std::string getIdByIndex(std::size_t index) const;

    bool setSelectedItemByIndex(std::size_t index);
    void deselectItem();
    // -1 when nothing is selected.
    int getSelectedItemIndex() const { return m_selectedItem; }

    void setItemHeight(unsigned int height);
    unsigned int getItemHeight() const { return m_itemHeight; }
    // 0 fits the text to the row height.
    void setTextSize(unsigned int size) { m_textSize = size; }
    unsigned int getTextSize() const { return m_textSize; }
    // 0 for no limit; rows beyond a new limit are removed.
    void setMaximumItems(std::size_t maximum);
    std::size_t getMaximumItems() const { return m_maximumItems; }
    // Whether adding a row scrolls down to it.
    void setAutoScroll(bool autoScroll) { m_autoScroll = autoScroll; }
    bool getAutoScroll() const { return m_autoScroll; }
    void setTextAlignment(TextAlignment alignment) { m_textAlignment = alignment; }
    TextAlignment getTextAlignment() const { return m_textAlignment; }

    ListBoxRenderer* getRenderer() { return &m_renderer; }
    const ListBoxRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or the selected row's text.
    Signal<const std::string&> onItemSelect;

    void mouseMoved(sf::Vector2f point) override;
    void mouseLeft() override;
    void resetMouseState() override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    bool finishLoading(LoadContext& context, std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;
    sf::FloatRect updateScrollbar() const override { return updateGeometry().track; }
    float getLineHeight() const override { return static_cast<float>(m_itemHeight); }
    void contentPressed(sf::Vector2f point) override;

private:
    struct Item
    {
        std::string text;
        std::string id;
        sf::String shown; // the text as drawn
        // Kept between frames so that unchanged rows are not laid out again.
        mutable sf::Text drawn;
        mutable MeasuredLine measured;
    };
    static Item makeItem(const std::string& text, const std::string& id);

    struct Geometry
    {
        sf::FloatRect inner; // inside borders and padding
        sf::FloatRect rows;  // inner, less the scrollbar
        sf::FloatRect track; // the scrollbar
    };

    // Brings the scrollbar up to date with the rows and the size, and says where everything is.
    Geometry updateGeometry() const;
    int rowAt(sf::Vector2f point) const;

    std::vector<Item> m_items;
    int m_selectedItem = -1;
    int m_hoveredItem = -1;
    unsigned int m_itemHeight = 0;
    unsigned int m_textSize = 13;
    std::size_t m_maximumItems = 0;
    bool m_autoScroll = true;
    TextAlignment m_textAlignment = TextAlignment::Left;
    ListBoxRenderer m_renderer = ListBoxRenderer::defaultLook();

    // Form keys that depend on each other, applied together once all keys are read.
    std::optional<FormValue> m_loadedItems;
    std::optional<FormValue> m_loadedItemIds;
    std::optional<FormValue> m_loadedSelectedIndex;
};

} // namespace kestrel::gui
