#pragma once

#include "gui/ComboBoxRenderer.h"
#include "gui/INavigable.h"
#include "gui/ListBox.h"
#include "gui/ListBoxRenderer.h"
#include "gui/Signal.h"
#include "gui/Widget.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::gui
{

class ComboBoxList;

// A box showing one item of a list, with an arrow; the list opens below it (or above) to choose
// another. The items have a text and an id, as a list box's rows do, and the open list is a list
// box with a list box's look.
//
// Mouse: a press on the box opens the list, or closes it; a press on a row chooses it and closes
// the list; a press anywhere else closes it (and goes on to what is there). Keys while focused: the
// arrows choose the previous or next item, Return or Space opens the list; while it is open the
// arrows move its highlight, Return or Space choose the highlighted item and Escape closes it.
// A controller: left and right choose the previous or next item, press opens the list, then up and
// down move its highlight and press chooses.
//
// The list is shown over every other widget, as an overlay of the root the box is in; it closes
// when the box loses the focus, is hidden or disabled, or a parent is hidden. A box outside a
// root, or without items, opens no list.
//
// onItemSelect fires once per change of the chosen item, whatever changed it: the player, or the
// program (setSelectedItemByIndex, deselectItem, removeAllItems, setMaximumItems); with empty texts
// when nothing is chosen any more. Choosing the item already chosen fires nothing.
class ComboBox : public Widget, public INavigable
{
public:
    using Ptr = std::shared_ptr<ComboBox>;

    enum class ExpandDirection
    {
        Down,
        Up,
        // Down, unless the list would run past the root's bottom edge and fits above.
        Automatic
    };

    ComboBox();
    ~ComboBox() override;
    static Ptr create();

    // Appends an item and returns its index; when the box is full (see setMaximumItems) nothing is
    // added and the maximum is returned.
    std::size_t addItem(const std::string& text, const std::string& id = "");
    void removeAllItems();
    std::size_t getItemCount() const { return m_list->getItemCount(); }
    std::vector<std::string> getItems() const { return m_list->getItems(); }
    std::vector<std::string> getItemIds() const { return m_list->getItemIds(); }
    // Empty text when out of range.
    std::string getItemByIndex(std::size_t index) const { return m_list->getItemByIndex(index); }
    std::string getIdByIndex(std::size_t index) const { return m_list->getIdByIndex(index); }

    // An index past the items chooses nothing, and returns false.
    bool setSelectedItemByIndex(std::size_t index);
    void deselectItem();
    // -1 when nothing is chosen.
    int getSelectedItemIndex() const { return m_selectedItem; }
    // Empty when nothing is chosen.
    std::string getSelectedItem() const;
    std::string getSelectedItemId() const;

    // Rows the open list shows at once (it scrolls for the others); 0 shows them all.
    void setItemsToDisplay(std::size_t count);
    std::size_t getItemsToDisplay() const { return m_itemsToDisplay; }
    void setExpandDirection(ExpandDirection direction) { m_expandDirection = direction; }
    ExpandDirection getExpandDirection() const { return m_expandDirection; }
    // 0 for no limit; items beyond a new limit are removed.
    void setMaximumItems(std::size_t maximum);
    std::size_t getMaximumItems() const { return m_list->getMaximumItems(); }
    // 0 fits the text to the box's height.
    void setTextSize(unsigned int size);
    unsigned int getTextSize() const { return m_textSize; }
    // Grey hint shown while nothing is chosen.
    void setDefaultText(const std::string& text);
    std::string getDefaultText() const;
    // Whether the mouse wheel over the closed box chooses the previous or next item.
    void setChangeItemOnScroll(bool change) { m_changeItemOnScroll = change; }
    bool getChangeItemOnScroll() const { return m_changeItemOnScroll; }

    // Opening gives the box the focus; it needs items and a visible, enabled box.
    void openList();
    void closeList();
    bool isListOpen() const;
    // The row of the open list that Return or a controller's press would choose; -1 for none.
    int getHighlightedItemIndex() const;

    ComboBoxRenderer* getRenderer() { return &m_renderer; }
    const ComboBoxRenderer* getRenderer() const { return &m_renderer; }
    // The open list's look (the renderer's nested "ListBox" section).
    ListBoxRenderer* getListRenderer() { return m_list->getRenderer(); }

    // Handlers take no argument, or the chosen item's text and id.
    Signal<const std::string&, const std::string&> onItemSelect;

    // Closed: left and right choose the previous or next item, press opens the list. Open: up and
    // down move the highlight, press chooses; left and right are kept from the navigator.
    bool navigate(NavigationKey key) override;

    void setFocused(bool focused) override;
    // Hiding or disabling the box or a parent of it closes the list.
    void resetMouseState() override;
    void mousePressed(sf::Vector2f point) override;
    bool mouseWheelScrolled(float delta, sf::Vector2f point) override;
    bool keyPressed(const sf::Event::KeyEvent& key) override;

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    bool finishLoading(LoadContext& context, std::string& error) override;
    void resetRenderer() override;
    bool setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                             std::string& error) override;
    bool setRendererSection(const FormNode& section, LoadContext& context, std::string& error) override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;

private:
    friend class ComboBoxList;

    // Chooses the item (-1: none), firing onItemSelect when it changes.
    void select(int index);
    // The item before (-1) or after (+1) the chosen one, kept within the items.
    void selectNext(int direction);
    void moveHighlight(int direction);
    void chooseHighlighted();
    void chooseFromList(int index);
    // Sizes the list and puts it below or above the box, in its root's coordinates.
    void placeList() const;
    void scrollToHighlight() const;

    std::shared_ptr<ListBox> m_list;
    std::shared_ptr<ComboBoxList> m_popup;
    bool m_popupShown = false;
    int m_selectedItem = -1;
    bool m_open = false;
    std::size_t m_itemsToDisplay = 0;
    ExpandDirection m_expandDirection = ExpandDirection::Down;
    unsigned int m_textSize = 13;
    sf::String m_defaultText;
    bool m_changeItemOnScroll = false;
    ComboBoxRenderer m_renderer = ComboBoxRenderer::defaultLook();

    // Kept between frames so that unchanged text is not laid out again.
    mutable sf::Text m_drawnText;
};

} // namespace kestrel::gui
