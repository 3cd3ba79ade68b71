/*
 * Keeps a list of items, each with UTF-8 text, an id and a decoded string for drawing, shown as
 * rows of one fixed height in a vertically scrolled area. updateGeometry works out the content
 * rectangle, passes the total item height and the visible height to the scroller, and takes the
 * scrollbar track off the right edge. rowAt and draw call it every time, so the scroller follows
 * changes to items, size or item height without a separate update. Selection and hover are row
 * indexes, with -1 for none, adjusted whenever items are removed or cut. Form loading keeps Items,
 * ItemIds and SelectedItemIndex raw in loadProperty and builds items only in finishLoading, so
 * their order in the form does not matter.
 */
#include "gui/ListBox.h"

#include "gui/DefaultFont.h"
#include "gui/ValueParser.h"
#include "gui/detail/Clipping.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel::gui
{

ListBox::ListBox() : ScrollingWidget("ListBox")
{
    const auto font = DefaultFont::get();
    const float lineHeight = TextLayout::lineSpacing(font.get(), m_textSize);
    // Rows are a quarter taller than a text line: a line spacing of 16 gives rows of 20.
    m_itemHeight = static_cast<unsigned int>(std::round(lineHeight * 1.25f));
    const Outline& borders = m_renderer.borders;
    // The default size is ten line spacings wide and seven rows plus the top and bottom borders
    // high. For a line spacing of 16 that is 160 wide and 140 plus the borders high.
    setSize(std::round(lineHeight * 10), static_cast<float>(m_itemHeight * 7) + borders.top + borders.bottom);
}

ListBox::Ptr ListBox::create()
{
    return std::make_shared<ListBox>();
}

ListBox::Item ListBox::makeItem(const std::string& text, const std::string& id)
{
    Item item;
    item.text = text;
    item.id = id;
    // text is kept as given for the getters and the signal; shown is the decoded form drawn on
    // screen.
    item.shown = sf::String::fromUtf8(text.begin(), text.end());
    return item;
}

std::size_t ListBox::addItem(const std::string& text, const std::string& id)
{
    // A limit of 0 means no limit. When the list is full, the item is dropped and m_maximumItems
    // is returned in place of an index.
    if (m_maximumItems > 0 && m_items.size() >= m_maximumItems)
    {
        return m_maximumItems;
    }
    m_items.push_back(makeItem(text, id));
    if (m_autoScroll)
    {
        // The geometry is updated first, so the scroller's maximum already counts the new row
        // before it scrolls to the bottom.
        updateGeometry();
        m_scroller.setValue(m_scroller.getMaximumValue());
    }
    return m_items.size() - 1;
}

void ListBox::removeAllItems()
{
    m_items.clear();
    m_selectedItem = -1;
    m_hoveredItem = -1;
    // Content length is set to zero and the scroll position goes back to the top.
    m_scroller.setLengths(0, 0);
    m_scroller.setValue(0);
}

bool ListBox::removeItemByIndex(std::size_t index)
{
    if (index >= m_items.size())
    {
        return false;
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    const int removed = static_cast<int>(index);
    // The selection stays on the same item: with item 5 selected, removing item 2 makes it 4.
    // Removing the selected item clears the selection.
    if (m_selectedItem == removed)
        m_selectedItem = -1;
    else if (m_selectedItem > removed)
        --m_selectedItem;
    // Hover is worked out again on the next mouse move.
    m_hoveredItem = -1;
    return true;
}

std::vector<std::string> ListBox::getItems() const
{
    std::vector<std::string> texts;
    for (const Item& item : m_items)
    {
        texts.push_back(item.text);
    }
    return texts;
}

std::vector<std::string> ListBox::getItemIds() const
{
    std::vector<std::string> ids;
    for (const Item& item : m_items)
    {
        ids.push_back(item.id);
    }
    return ids;
}

std::string ListBox::getItemByIndex(std::size_t index) const
{
    return index < m_items.size() ? m_items[index].text : std::string();
}

std::string ListBox::getIdByIndex(std::size_t index) const
{
    return index < m_items.size() ? m_items[index].id : std::string();
}

bool ListBox::setSelectedItemByIndex(std::size_t index)
{
    // An index past the end clears the selection and reports false. Neither path emits
    // onItemSelect.
    if (index >= m_items.size())
    {
        deselectItem();
        return false;
    }
    m_selectedItem = static_cast<int>(index);
    return true;
}

void ListBox::deselectItem()
{
    m_selectedItem = -1;
}

void ListBox::setItemHeight(unsigned int height)
{
    // Kept at least 1, so rowAt and draw never divide by zero.
    m_itemHeight = std::max(1u, height);
}

void ListBox::setMaximumItems(std::size_t maximum)
{
    m_maximumItems = maximum;
    // Lowering the limit below the item count drops items from the end. A selection among the
    // dropped items is cleared.
    if (maximum > 0 && m_items.size() > maximum)
    {
        m_items.resize(maximum);
        if (m_selectedItem >= static_cast<int>(maximum))
        {
            m_selectedItem = -1;
        }
        m_hoveredItem = -1;
    }
}

ListBox::Geometry ListBox::updateGeometry() const
{
    Geometry geometry;
    geometry.inner = m_renderer.contentRect(getSize());
    // Content length is the item count times the row height: 12 items of 20 give 240 against the
    // inner height.
    m_scroller.setLengths(static_cast<float>(m_items.size() * m_itemHeight), geometry.inner.height);
    geometry.rows = geometry.inner;
    // When the scroller is shown, its width, capped at the inner width, comes off the right side
    // of the rows and becomes the track. Otherwise the track keeps its default rectangle.
    if (m_scroller.isShown())
    {
        const float width = std::min(m_renderer.scrollbar.width, geometry.inner.width);
        geometry.rows.width -= width;
        geometry.track = sf::FloatRect(geometry.inner.left + geometry.inner.width - width, geometry.inner.top,
                                       width, geometry.inner.height);
    }
    return geometry;
}

int ListBox::rowAt(sf::Vector2f point) const
{
    const Geometry geometry = updateGeometry();
    // Points outside the rows hit no row, and that includes points on the scrollbar track.
    if (!geometry.rows.contains(point))
    {
        return -1;
    }
    // Adding the scroll offset turns a screen y into a content y. A y of 50, with rows at top 10
    // and scroll 30, gives 70, which is row 3 for a row height of 20.
    const float offset = point.y - geometry.rows.top + m_scroller.getValue();
    const int row = static_cast<int>(offset / static_cast<float>(m_itemHeight));
    // Space below the last item gives -1.
    return row >= 0 && row < static_cast<int>(m_items.size()) ? row : -1;
}

void ListBox::contentPressed(sf::Vector2f point)
{
    const int row = rowAt(point);
    // Pressing the selected row again, or empty space, changes nothing and emits nothing.
    if (row >= 0 && row != m_selectedItem)
    {
        m_selectedItem = row;
        // The signal carries the item's text, not its id.
        onItemSelect.emit(m_items[static_cast<std::size_t>(row)].text);
    }
}

void ListBox::mouseMoved(sf::Vector2f point)
{
    ScrollingWidget::mouseMoved(point);
    // No row is hovered while the scrollbar thumb is being dragged.
    m_hoveredItem = m_scroller.isDragging() ? -1 : rowAt(point);
}

void ListBox::mouseLeft()
{
    ScrollingWidget::mouseLeft();
    m_hoveredItem = -1;
}

void ListBox::resetMouseState()
{
    ScrollingWidget::resetMouseState();
    m_hoveredItem = -1;
}

bool ListBox::loadProperty(const std::string& key, const FormValue& value, LoadContext&, std::string& error)
{
    // Items, ItemIds and SelectedItemIndex are kept raw for finishLoading. Negative numbers become
    // 0. A TextSize of 0 makes draw fit the text to the row, and an ItemHeight of 0 becomes 1.
    // MaximumItems of 0 means no limit, and the limit is applied only in finishLoading.
    if (key == "Items")
        m_loadedItems = value;
    else if (key == "ItemIds")
        m_loadedItemIds = value;
    else if (key == "SelectedItemIndex")
        m_loadedSelectedIndex = value;
    else if (key == "TextSize")
        m_textSize = static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text)));
    else if (key == "ItemHeight")
        setItemHeight(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    else if (key == "MaximumItems")
        m_maximumItems = static_cast<std::size_t>(std::max(0, ValueParser::toInt(value.text)));
    else if (key == "AutoScroll")
        return ValueParser::parseBool(value.text, m_autoScroll, error);
    else if (key == "TextAlignment")
        return ValueParser::parseChoice(value.text,
                                        {{"left", TextAlignment::Left},
                                         {"center", TextAlignment::Center},
                                         {"right", TextAlignment::Right}},
                                        m_textAlignment, key, error);
    // Keys not handled above are accepted without effect.
    return true;
}

bool ListBox::finishLoading(LoadContext&, std::string& error)
{
    std::vector<std::string> texts;
    std::vector<std::string> ids;
    // Without Items the list of texts stays empty and nothing is added.
    if (m_loadedItems && !ValueParser::parseList(m_loadedItems->text, texts))
    {
        error = "Failed to parse 'Items' property, expected a list as value";
        return false;
    }
    // Ids are optional, but when present they need Items and exactly one id per item.
    if (m_loadedItemIds)
    {
        if (!m_loadedItems)
        {
            error = "Found 'ItemIds' property while there is no 'Items' property";
            return false;
        }
        if (!ValueParser::parseList(m_loadedItemIds->text, ids))
        {
            error = "Failed to parse 'ItemIds' property, expected a list as value";
            return false;
        }
        if (ids.size() != texts.size())
        {
            error = "Amounts of values for 'Items' differs from the amount in 'ItemIds'";
            return false;
        }
    }

    // Loaded items are appended after any items already in the list. Without ids, each item gets
    // an empty id.
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        m_items.push_back(makeItem(texts[i], i < ids.size() ? ids[i] : std::string()));
    }
    // The limit is applied only now, so loaded items beyond it are dropped from the end.
    setMaximumItems(m_maximumItems);
    if (m_loadedSelectedIndex)
    {
        // An unreadable or negative index leaves the selection alone. An index past the end clears
        // it.
        const int index = ValueParser::toInt(m_loadedSelectedIndex->text, -1);
        if (index >= 0)
        {
            setSelectedItemByIndex(static_cast<std::size_t>(index));
        }
    }
    // Cleared so that a later load does not reuse these values.
    m_loadedItems.reset();
    m_loadedItemIds.reset();
    m_loadedSelectedIndex.reset();
    return true;
}

void ListBox::resetRenderer()
{
    Widget::resetRenderer();
    // Replaces the whole look with a default-constructed ListBoxRenderer.
    m_renderer = ListBoxRenderer();
}

void ListBox::bindRendererKeys(RendererKeys& keys)
{
    // Maps the form's renderer keys onto renderer fields; frame supplies the keys of the frame
    // itself.
    keys.frame(m_renderer)
        .color("BackgroundColorHover", m_renderer.backgroundColorHover)
        .color("SelectedBackgroundColor", m_renderer.selectedBackgroundColor)
        .color("SelectedBackgroundColorHover", m_renderer.selectedBackgroundColorHover)
        .color("TextColor", m_renderer.textColor)
        .color("TextColorHover", m_renderer.textColorHover)
        .color("SelectedTextColor", m_renderer.selectedTextColor)
        .color("SelectedTextColorHover", m_renderer.selectedTextColorHover)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textStyle("SelectedTextStyle", m_renderer.selectedTextStyle)
        .scrollbar(m_renderer.scrollbar);
}

void ListBox::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    // The hover background falls back to the normal background when it is unset.
    const Color& background = isMouseHovering()
                                  ? firstSet(m_renderer.backgroundColorHover, m_renderer.backgroundColor)
                                  : m_renderer.backgroundColor;
    Shapes::drawFrame(target, states, getSize(), m_renderer, background, opacity);

    // The scrollbar is drawn even when there are no items to show.
    const Geometry geometry = updateGeometry();
    m_scroller.draw(target, states, geometry.track, m_renderer.scrollbar, opacity);

    const auto font = getFont();
    if (m_items.empty() || geometry.rows.width <= 0 || geometry.rows.height <= 0)
    {
        return;
    }
    // Drawing is clipped to the rows' rectangle, so rows that are partly scrolled out at the top
    // or bottom are cut off. An empty clip leaves nothing to draw.
    Clipping clipping(target, states.transform, geometry.rows);
    if (clipping.isEmpty())
    {
        return;
    }

    const float itemHeight = static_cast<float>(m_itemHeight);
    // A text size of 0 fits the text to 80% of the row height.
    const unsigned int textSize =
        m_textSize > 0 ? m_textSize : TextLayout::fitSize(font.get(), itemHeight * 0.8f);
    const float margin = std::round(TextLayout::lineSpacing(font.get(), textSize) / 5);
    const float scroll = m_scroller.getValue();
    // Only visible rows are drawn. Scroll 30, row height 20 and rows 140 high give rows 1 to 8,
    // capped at the last item.
    const int first = std::max(0, static_cast<int>(scroll / itemHeight));
    const int last = std::min(static_cast<int>(m_items.size()) - 1,
                              static_cast<int>((scroll + geometry.rows.height) / itemHeight));

    const float capital = font ? TextLayout::capitalHeight(*font, textSize, m_renderer.textStyle) : 0.f;

    for (int i = first; i <= last; ++i)
    {
        const float top = geometry.rows.top + static_cast<float>(i) * itemHeight - scroll;
        const bool selected = i == m_selectedItem;
        const bool hover = i == m_hoveredItem;

        // A row that is neither selected nor hovered is filled with a default-constructed Color.
        Color rowBackground;
        Color rowText = m_renderer.textColor;
        sf::Uint32 style = m_renderer.textStyle;
        if (selected)
        {
            rowBackground =
                hover ? firstSet(m_renderer.selectedBackgroundColorHover, m_renderer.selectedBackgroundColor)
                      : m_renderer.selectedBackgroundColor;
            // Selected text falls back to the normal text colour, and hovered selected text falls
            // back to the selected colour.
            rowText = hover ? firstSet(m_renderer.selectedTextColorHover, m_renderer.selectedTextColor)
                            : firstSet(m_renderer.selectedTextColor, m_renderer.textColor);
            // selectedTextStyle is optional and falls back to the normal style.
            style = m_renderer.selectedTextStyle.value_or(style);
        }
        else if (hover)
        {
            rowBackground = m_renderer.backgroundColorHover;
            rowText = firstSet(m_renderer.textColorHover, m_renderer.textColor);
        }
        Shapes::fillRect(target, states,
                         sf::FloatRect(geometry.rows.left, top, geometry.rows.width, itemHeight),
                         rowBackground.toSfml(opacity));

        // Without a font, the row backgrounds are still drawn but no text is.
        if (!font)
        {
            continue;
        }
        const Item& item = m_items[static_cast<std::size_t>(i)];
        float left = geometry.rows.left + margin;
        if (m_textAlignment != TextAlignment::Left)
        {
            const float width = item.measured.width(item.shown, *font, textSize, style);
            // Centred text is placed by its measured width; right-aligned text keeps the margin
            // from the right edge.
            left = m_textAlignment == TextAlignment::Center
                       ? geometry.rows.left + (geometry.rows.width - width) / 2
                       : geometry.rows.left + geometry.rows.width - margin - width;
        }

        // The item's own sf::Text is reused and set up again on every draw.
        sf::Text& text = item.drawn;
        text.setFont(*font);
        text.setString(item.shown);
        text.setCharacterSize(textSize);
        text.setStyle(style);
        text.setFillColor(rowText.toSfml(opacity));
        // With row height 20, capital height 9 and text size 13, the text is placed at top + (20 +
        // 9) / 2 - 13 = top + 1.5. It is then snapped to a whole pixel under the transform.
        text.setPosition(TextLayout::snapToPixel(
            states.transform, {left, top + (itemHeight + capital) / 2 - static_cast<float>(textSize)}));
        target.draw(text, states);
    }
}

} // namespace kestrel::gui
