/*
 * Runs a drop-down choice box: it keeps the chosen index itself and lends its items, row sizes and
 * highlight to a ListBox, which becomes the open list. Opening puts a ComboBoxList wrapping that
 * list into the topmost container as an overlay, and closing takes it out again. Whether the list
 * counts as open depends on m_open, m_popupShown and the popup's current parent together. Mouse,
 * key, wheel and controller input end either in select, for the chosen item, or in moveHighlight
 * and chooseHighlighted, for the list's highlight. placeList sizes and positions the list when it
 * opens, when its rows change and on each frame it is drawn open.
 */
#include "gui/ComboBox.h"

#include "gui/Container.h"
#include "gui/ValueParser.h"
#include "gui/detail/Clipping.h"
#include "gui/detail/ComboBoxList.h"
#include "gui/detail/RendererKeys.h"
#include "gui/detail/Shapes.h"
#include "gui/detail/TextLayout.h"

#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel::gui
{

namespace
{

// The open list's rows are as tall as the inside of the box; a box too tall for that (or sized by
// a broken layout) gets rows the list can still lay out.
unsigned int listRowHeight(float insideHeight)
{
    // Caps a row's height: an inside of 5000 gives 4096, and one of 22.4 rounds to 22.
    constexpr float MaximumRowHeight = 4096;
    // Written as a negated comparison, so NaN, negatives and anything under one pixel all give 1;
    // for example, 0.5 gives 1.
    if (!(insideHeight >= 1))
    {
        return 1;
    }
    return static_cast<unsigned int>(std::round(std::min(insideHeight, MaximumRowHeight)));
}

const Color& pickComboColor(bool disabled, bool hover, const Color& plain, const Color& hovered,
                            const Color& disabledColor)
{
    // Disabled wins over hover, and an unset disabled or hover color falls back to the plain one.
    if (disabled)
    {
        return firstSet(disabledColor, plain);
    }
    return hover ? firstSet(hovered, plain) : plain;
}

const Texture& pickComboTexture(bool disabled, bool hover, const Texture& plain, const Texture& hovered,
                                const Texture& disabledTexture)
{
    if (disabled)
    {
        // A texture that isn't loaded counts as unset, so the plain texture is drawn instead.
        return disabledTexture.isLoaded() ? disabledTexture : plain;
    }
    return hover && hovered.isLoaded() ? hovered : plain;
}

} // namespace

ComboBox::ComboBox() : Widget("ComboBox"), m_list(std::make_shared<ListBox>())
{
    // The list's text size follows the box's from the start, as setTextSize keeps it later.
    setSize(150, 24);
    m_list->setAutoScroll(false);
    m_list->setTextSize(m_textSize);
}

ComboBox::~ComboBox()
{
    // Takes the list out of the root it was shown in, so that root drops its entry and clears the
    // list's parent.
    if (m_popup && m_popup->getParent())
    {
        m_popup->getParent()->removeOverlay(m_popup);
    }
}

ComboBox::Ptr ComboBox::create()
{
    return std::make_shared<ComboBox>();
}

std::size_t ComboBox::addItem(const std::string& text, const std::string& id)
{
    // The list box decides whether the item fits under the maximum.
    const std::size_t index = m_list->addItem(text, id);
    // An open list grows with its items, so it is sized and placed again.
    if (isListOpen())
    {
        placeList();
    }
    return index;
}

void ComboBox::removeAllItems()
{
    // Closed first, so no list without rows stays on screen; select(-1) then fires onItemSelect
    // with empty texts if an item was chosen.
    closeList();
    m_list->removeAllItems();
    select(-1);
}

bool ComboBox::setSelectedItemByIndex(std::size_t index)
{
    // Out of range deselects instead of keeping the old choice; index 5 with 5 items chooses
    // nothing and returns false.
    if (index >= m_list->getItemCount())
    {
        select(-1);
        return false;
    }
    select(static_cast<int>(index));
    return true;
}

void ComboBox::deselectItem()
{
    select(-1);
}

std::string ComboBox::getSelectedItem() const
{
    return m_selectedItem >= 0 ? m_list->getItemByIndex(static_cast<std::size_t>(m_selectedItem)) : "";
}

std::string ComboBox::getSelectedItemId() const
{
    return m_selectedItem >= 0 ? m_list->getIdByIndex(static_cast<std::size_t>(m_selectedItem)) : "";
}

void ComboBox::setItemsToDisplay(std::size_t count)
{
    // Takes effect on the next placeList; an open list is placed again at once.
    m_itemsToDisplay = count;
    if (isListOpen())
    {
        placeList();
    }
}

void ComboBox::setMaximumItems(std::size_t maximum)
{
    m_list->setMaximumItems(maximum);
    // A choice among removed items is dropped: five items with the last chosen and a maximum of 3
    // leave index 4 ≥ 3, which deselects and fires onItemSelect.
    if (m_selectedItem >= static_cast<int>(m_list->getItemCount()))
    {
        select(-1);
    }
    // A list with no rows left is closed.
    if (m_list->getItemCount() == 0)
    {
        closeList();
    }
}

void ComboBox::setTextSize(unsigned int size)
{
    m_textSize = size;
    m_list->setTextSize(size);
}

void ComboBox::setDefaultText(const std::string& text)
{
    // Stored decoded for drawing; getDefaultText turns it back into UTF-8.
    m_defaultText = sf::String::fromUtf8(text.begin(), text.end());
}

std::string ComboBox::getDefaultText() const
{
    return TextLayout::toUtf8(m_defaultText);
}

void ComboBox::select(int index)
{
    // Choosing the current item again fires nothing.
    if (index == m_selectedItem)
    {
        return;
    }
    m_selectedItem = index;
    onItemSelect.emit(getSelectedItem(), getSelectedItemId());
}

void ComboBox::selectNext(int direction)
{
    const int count = static_cast<int>(m_list->getItemCount());
    if (count == 0)
    {
        return;
    }
    // From no choice, the next item is the first one; there is none before it.
    const int next =
        m_selectedItem < 0 ? (direction > 0 ? 0 : -1) : std::clamp(m_selectedItem + direction, 0, count - 1);
    // At the ends the clamp gives the same index back: Right on the last of 5 items gives 4 again,
    // which select ignores. Left from no choice gives -1 and chooses nothing.
    if (next >= 0)
    {
        select(next);
    }
}

void ComboBox::openList()
{
    // A box that is already open, empty, hidden or disabled opens nothing.
    if (m_open || m_list->getItemCount() == 0 || !isVisible() || !isEnabled())
    {
        return;
    }
    // Whoever the focus goes to next takes the list away with it.
    setFocused(true);
    // Set before the check, since isListOpen reports false whenever m_open is.
    m_open = true;
    if (!isListOpen())
    {
        // A parent is hidden or disabled.
        m_open = false;
        return;
    }
    // The list's selection is its highlight; it starts on the chosen item, or on none.
    if (m_selectedItem >= 0)
        m_list->setSelectedItemByIndex(static_cast<std::size_t>(m_selectedItem));
    else
        m_list->deselectItem();
    m_list->resetMouseState();

    // Walks up to the topmost container, so the list is drawn over every widget in it.
    Container* root = getParent();
    while (root && root->getParent())
    {
        root = root->getParent();
    }
    if (root)
    {
        // Made once and reused. It needs a shared pointer to the box, so a box not owned by one
        // gets no popup and its list is never shown.
        if (!m_popup)
        {
            const auto self = std::static_pointer_cast<ComboBox>(weak_from_this().lock());
            if (self)
            {
                m_popup = std::make_shared<ComboBoxList>(self, m_list);
            }
        }
        if (m_popup)
        {
            // addOverlay first removes any earlier entry for the popup, so it goes on top of the
            // other overlays.
            root->addOverlay(m_popup);
            m_popupShown = true;
        }
    }
    // The list is sized even without a root, but positioned only when the popup has a parent.
    placeList();
    // Comes after placeList, since the visible height it scrolls by is read from the list's new
    // size.
    scrollToHighlight();
}

void ComboBox::closeList()
{
    m_open = false;
    // The popup object is kept for the next opening; only its place in the root is given up.
    if (m_popup)
    {
        m_popup->resetMouseState();
        if (m_popup->getParent())
        {
            m_popup->getParent()->removeOverlay(m_popup);
        }
    }
    m_popupShown = false;
}

bool ComboBox::isListOpen() const
{
    if (!m_open)
    {
        return false;
    }
    const Widget* top = this;
    // Checks each widget from the box upward, stopping below the topmost one, whose own state
    // isn't tested. A hidden or disabled one hides the list without clearing m_open.
    for (; top->getParent(); top = top->getParent())
    {
        if (!top->isVisible() || !top->isEnabled())
        {
            return false;
        }
    }
    // A list shown in a root is still there, and the box still in that root.
    return !m_popupShown || m_popup->getParent() == top;
}

int ComboBox::getHighlightedItemIndex() const
{
    // The list box's selection serves as the highlight; a closed list has none.
    return isListOpen() ? m_list->getSelectedItemIndex() : -1;
}

void ComboBox::moveHighlight(int direction)
{
    const int count = static_cast<int>(m_list->getItemCount());
    const int current = m_list->getSelectedItemIndex();
    // With no highlight, down starts at the first row and up at the last. Otherwise the move is
    // clamped, so down on row 4 of 5 stays on 4.
    const int next =
        current < 0 ? (direction > 0 ? 0 : count - 1) : std::clamp(current + direction, 0, count - 1);
    if (next >= 0)
    {
        m_list->setSelectedItemByIndex(static_cast<std::size_t>(next));
        // Each move brings the highlighted row into view.
        scrollToHighlight();
    }
}

void ComboBox::chooseHighlighted()
{
    // The highlight is read before closing, and the list closes before select, so onItemSelect
    // handlers find it closed. With no highlight the list just closes.
    const int highlighted = m_list->getSelectedItemIndex();
    closeList();
    if (highlighted >= 0)
    {
        select(highlighted);
    }
}

void ComboBox::chooseFromList(int index)
{
    // Closes before selecting, as chooseHighlighted does; choosing the item already chosen only
    // closes the list.
    closeList();
    select(index);
}

void ComboBox::placeList() const
{
    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    // Rows are as tall as the box's inside: a 24-pixel box with 1-pixel borders gives 22-pixel
    // rows.
    const unsigned int rowHeight = listRowHeight(size.y - borders.top - borders.bottom);
    m_list->setItemHeight(rowHeight);

    const std::size_t count = m_list->getItemCount();
    // m_itemsToDisplay caps the rows shown. For example, 10 items with 5 to display give 5 rows
    // and 110 pixels, or 112 with a 1-pixel list frame and no padding.
    const std::size_t rows = m_itemsToDisplay > 0 ? std::min(m_itemsToDisplay, count) : count;
    const float rowsHeight = static_cast<float>(rows) * static_cast<float>(rowHeight);
    // A NaN, infinite or negative width becomes 0.
    const float width = std::isfinite(size.x) ? std::max(0.f, size.x) : 0.f;
    const ListBoxRenderer& look = *m_list->getRenderer();
    // The list's frame and padding are resolved against the rows' area and added outside it.
    const Outline frame = look.borders.resolve({width, rowsHeight});
    const Outline padding = look.padding.resolve({width, rowsHeight});
    const float height = rowsHeight + frame.top + frame.bottom + padding.top + padding.bottom;
    m_list->setSize(width, height);

    // Without a root holding the popup, only the list's size is set.
    if (!m_popup || !m_popup->getParent())
    {
        return;
    }
    const Container& host = *m_popup->getParent();
    sf::Transform hostTransform = host.getAbsoluteTransform();
    hostTransform.translate(host.getChildOffset());
    // Maps the box's local points into the host's child coordinates, where overlays are
    // positioned: the host transform plus child offset, inverted, applied after the box's own
    // absolute transform.
    const sf::Transform toHost = hostTransform.getInverse() * getAbsoluteTransform();
    const sf::Vector2f top = toHost.transformPoint(0, 0);
    // top is the box's top-left corner and bottom its bottom-left corner, both in host
    // coordinates.
    const sf::Vector2f bottom = toHost.transformPoint(0, size.y);

    bool below = m_expandDirection != ExpandDirection::Up;
    if (m_expandDirection == ExpandDirection::Automatic)
    {
        // Automatic goes below when the list fits above the host's inner bottom edge, and also
        // when it wouldn't fit above either. For a 112-pixel list, bottom 500 and top 476 in a
        // 560-high root: 612 doesn't fit, 364 ≥ 0 does, so it goes above.
        below = bottom.y + height <= host.getInnerSize().y || top.y - height < 0;
    }
    // Above the box, the list's bottom meets the box's top.
    m_popup->setPosition(bottom.x, below ? bottom.y : top.y - height);
    m_popup->setSize(width, height);
}

void ComboBox::scrollToHighlight() const
{
    // With no highlight, nothing scrolls.
    const int highlighted = m_list->getSelectedItemIndex();
    if (highlighted < 0)
    {
        return;
    }
    const float rowHeight = static_cast<float>(m_list->getItemHeight());
    const ListBoxRenderer& look = *m_list->getRenderer();
    const sf::Vector2f size = m_list->getSize();
    const Outline frame = look.borders.resolve(size);
    const Outline padding = look.padding.resolve(size);
    // This is the rows' visible height: the list's height less its frame and padding.
    const float shown = size.y - frame.top - frame.bottom - padding.top - padding.bottom;
    const float rowTop = static_cast<float>(highlighted) * rowHeight;
    const float scroll = m_list->getScrollbarValue();
    // Scrolls only as far as brings the row into view. With 22-pixel rows, 110 shown, row 7 and
    // scroll 0, the row's bottom at 176 exceeds 110, so the scroll becomes 66.
    if (rowTop < scroll)
        m_list->setScrollbarValue(rowTop);
    else if (rowTop + rowHeight > scroll + shown)
        m_list->setScrollbarValue(rowTop + rowHeight - shown);
}

bool ComboBox::navigate(NavigationKey key)
{
    // An open list takes every key, so left, right and the rest don't move the focus away while it
    // is shown.
    if (isListOpen())
    {
        if (key == NavigationKey::Up || key == NavigationKey::Down)
            moveHighlight(key == NavigationKey::Up ? -1 : 1);
        else if (key == NavigationKey::Press)
            chooseHighlighted();
        return true;
    }
    switch (key)
    {
    case NavigationKey::Left:
    case NavigationKey::Right:
        selectNext(key == NavigationKey::Left ? -1 : 1);
        return true;
    case NavigationKey::Press:
        openList();
        return true;
    // Other keys go back to the navigator.
    default:
        return false;
    }
}

void ComboBox::setFocused(bool focused)
{
    Widget::setFocused(focused);
    // Losing the focus closes the list, which is what openList's focus call relies on.
    if (!focused)
    {
        closeList();
    }
}

void ComboBox::resetMouseState()
{
    // Container::resetMouseState resets each child, so a parent's reset reaches the box and closes
    // its list.
    Widget::resetMouseState();
    closeList();
}

void ComboBox::mousePressed(sf::Vector2f point)
{
    Widget::mousePressed(point);
    // A press on the box toggles the list.
    if (isListOpen())
        closeList();
    else
        openList();
}

bool ComboBox::mouseWheelScrolled(float delta, sf::Vector2f)
{
    // Only a closed box with the option set handles the wheel; an unhandled scroll returns false.
    if (!m_changeItemOnScroll || isListOpen() || delta == 0)
    {
        return false;
    }
    // Wheel up, a positive delta, chooses the previous item.
    selectNext(delta > 0 ? -1 : 1);
    return true;
}

bool ComboBox::keyPressed(const sf::Event::KeyEvent& key)
{
    // Keys with modifiers are left unhandled.
    if (key.alt || key.control || key.system)
    {
        return false;
    }
    const bool open = isListOpen();
    switch (key.code)
    {
    case sf::Keyboard::Up:
    case sf::Keyboard::Left:
    case sf::Keyboard::Down:
    case sf::Keyboard::Right:
    {
        // Up and Left go back, Down and Right go forward. This acts on the highlight when the list
        // is open, and on the chosen item when it is closed.
        const int direction = key.code == sf::Keyboard::Up || key.code == sf::Keyboard::Left ? -1 : 1;
        open ? moveHighlight(direction) : selectNext(direction);
        return true;
    }
    case sf::Keyboard::Return:
    case sf::Keyboard::Space:
        open ? chooseHighlighted() : openList();
        return true;
    case sf::Keyboard::Escape:
        // Closed, Escape is the game's.
        if (open)
        {
            closeList();
        }
        return open;
    default:
        return false;
    }
}

bool ComboBox::loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                            std::string& error)
{
    // Item data belongs to the list box; finishLoading reads the chosen index back from it.
    if (key == "Items" || key == "ItemIds" || key == "MaximumItems" || key == "SelectedItemIndex")
        return m_list->loadProperty(key, value, context, error);
    // Negative values become 0: for TextSize that fits the text to the box, and for ItemsToDisplay
    // it shows every row.
    if (key == "TextSize")
        setTextSize(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    else if (key == "ItemsToDisplay")
        m_itemsToDisplay = static_cast<std::size_t>(std::max(0, ValueParser::toInt(value.text)));
    else if (key == "DefaultText")
        setDefaultText(ValueParser::parseString(value.text));
    else if (key == "ChangeItemOnScroll")
        return ValueParser::parseBool(value.text, m_changeItemOnScroll, error);
    else if (key == "ExpandDirection")
        return ValueParser::parseChoice(value.text,
                                        {{"down", ExpandDirection::Down},
                                         {"up", ExpandDirection::Up},
                                         {"automatic", ExpandDirection::Automatic}},
                                        m_expandDirection, key, error);
    // Keys not named here are accepted without effect.
    return true;
}

bool ComboBox::finishLoading(LoadContext& context, std::string& error)
{
    // The list box reads the items, their ids, the maximum and the chosen index as it reads its own.
    if (!m_list->finishLoading(context, error))
    {
        return false;
    }
    // Copied without select, so loading fires no onItemSelect.
    m_selectedItem = m_list->getSelectedItemIndex();
    return true;
}

void ComboBox::resetRenderer()
{
    Widget::resetRenderer();
    // Resets to the constructed values, not defaultLook, so a form's renderer section starts from
    // them.
    m_renderer = ComboBoxRenderer();
}

bool ComboBox::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                   std::string& error)
{
    // A ListBox given as a plain value is ignored.
    if (key == "ListBox")
    {
        // Only a nested section says anything about the list's look.
        return true;
    }
    return Widget::setRendererProperty(key, value, context, error);
}

bool ComboBox::setRendererSection(const FormNode& section, LoadContext& context, std::string& error)
{
    if (section.name != "ListBox")
    {
        return Widget::setRendererSection(section, context, error);
    }
    // The list's own renderer section, read by the list box and replacing its look.
    m_list->resetRenderer();
    for (const auto& [key, value] : section.properties)
    {
        if (!m_list->setRendererProperty(key, value, context, error))
        {
            return false;
        }
    }
    for (const FormNode& child : section.children)
    {
        if (!m_list->setRendererSection(child, context, error))
        {
            return false;
        }
    }
    return true;
}

void ComboBox::bindRendererKeys(RendererKeys& keys)
{
    // Pairs each key name with the renderer field that a key of that name fills.
    keys.frame(m_renderer)
        .color("BackgroundColorDisabled", m_renderer.backgroundColorDisabled)
        .color("TextColor", m_renderer.textColor)
        .color("TextColorDisabled", m_renderer.textColorDisabled)
        .color("DefaultTextColor", m_renderer.defaultTextColor)
        .color("ArrowBackgroundColor", m_renderer.arrowBackgroundColor)
        .color("ArrowBackgroundColorHover", m_renderer.arrowBackgroundColorHover)
        .color("ArrowBackgroundColorDisabled", m_renderer.arrowBackgroundColorDisabled)
        .color("ArrowColor", m_renderer.arrowColor)
        .color("ArrowColorHover", m_renderer.arrowColorHover)
        .color("ArrowColorDisabled", m_renderer.arrowColorDisabled)
        .texture("TextureBackgroundDisabled", m_renderer.textureBackgroundDisabled)
        .texture("TextureArrow", m_renderer.textureArrow)
        .texture("TextureArrowHover", m_renderer.textureArrowHover)
        .texture("TextureArrowDisabled", m_renderer.textureArrowDisabled)
        .textStyle("TextStyle", m_renderer.textStyle)
        .textStyle("DefaultTextStyle", m_renderer.defaultTextStyle);
}

void ComboBox::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    // The list follows the box wherever it slides.
    if (isListOpen())
    {
        placeList();
    }

    const sf::Vector2f size = getSize();
    const Outline borders = m_renderer.borders.resolve(size);
    const Outline padding = m_renderer.padding.resolve(size);
    const bool disabled = !isEnabled();
    // An open list keeps the arrow in its hover look.
    const bool hover = isMouseHovering() || isListOpen();

    const Color& background = disabled
                                  ? firstSet(m_renderer.backgroundColorDisabled, m_renderer.backgroundColor)
                                  : m_renderer.backgroundColor;
    // The background has no hover texture; it is either plain or disabled.
    const Texture& backgroundTexture =
        pickComboTexture(disabled, false, m_renderer.textureBackground, m_renderer.textureBackground,
                         m_renderer.textureBackgroundDisabled);
    const sf::FloatRect inside =
        Shapes::drawFrame(target, states, size, borders, m_renderer.borderColor.toSfml(opacity),
                          background.toSfml(opacity), backgroundTexture, opacity);

    // The arrow fills a square at the right end of the inside.
    const float side = std::max(0.f, std::min(inside.height, inside.width));
    // A 148×22 inside gives a 22-pixel square starting 126 pixels in.
    const sf::FloatRect arrow(inside.left + inside.width - side, inside.top, side, inside.height);
    const Texture& arrowTexture =
        pickComboTexture(disabled, hover, m_renderer.textureArrow, m_renderer.textureArrowHover,
                         m_renderer.textureArrowDisabled);
    if (arrowTexture.isLoaded())
    {
        // Tinted white, so only the opacity changes the texture's colors.
        arrowTexture.draw(target, states, arrow, sf::Color(255, 255, 255, Color::White.toSfml(opacity).a));
    }
    else
    {
        Shapes::fillRect(target, states, arrow,
                         pickComboColor(disabled, hover, m_renderer.arrowBackgroundColor,
                                        m_renderer.arrowBackgroundColorHover,
                                        m_renderer.arrowBackgroundColorDisabled)
                             .toSfml(opacity));
        const sf::Color color = pickComboColor(disabled, hover, m_renderer.arrowColor,
                                               m_renderer.arrowColorHover, m_renderer.arrowColorDisabled)
                                    .toSfml(opacity);
        const auto at = [&arrow](float x, float y)
        {
            return sf::Vector2f(arrow.left + x * arrow.width, arrow.top + y * arrow.height);
        };
        // Points are fractions of the square, forming a downward triangle: in a 22-pixel square
        // the corners are (6.6, 8.8) and (15.4, 8.8), with the tip at (11, 13.64).
        const sf::Vertex triangle[3] = {sf::Vertex(at(0.3f, 0.4f), color), sf::Vertex(at(0.7f, 0.4f), color),
                                        sf::Vertex(at(0.5f, 0.62f), color)};
        // Skipped when the color is transparent or the square has no size.
        if (color.a > 0 && side > 0)
        {
            target.draw(triangle, 3, sf::Triangles, states);
        }
    }

    const auto font = getFont();
    const bool chosen = m_selectedItem >= 0;
    const std::string chosenText = getSelectedItem();
    // Shows the chosen item's text, or the hint while nothing is chosen.
    const sf::String shown =
        chosen ? sf::String::fromUtf8(chosenText.begin(), chosenText.end()) : m_defaultText;
    if (!font || shown.isEmpty())
    {
        return;
    }
    sf::FloatRect textArea = padding.inset(inside);
    // The text stops where the arrow begins.
    textArea.width -= side;
    if (textArea.width <= 0 || textArea.height <= 0)
    {
        return;
    }
    // Text beyond its area is cut by this clipping.
    Clipping clipping(target, states.transform, textArea);
    if (clipping.isEmpty())
    {
        return;
    }
    // A text size of 0 fits the font to 80% of the text area's height.
    const unsigned int characterSize =
        m_textSize > 0 ? m_textSize : TextLayout::fitSize(font.get(), textArea.height * 0.8f);
    // The hint's style falls back to the item text's style.
    const sf::Uint32 style =
        chosen ? m_renderer.textStyle : m_renderer.defaultTextStyle.value_or(m_renderer.textStyle);
    // The hint color is used only while nothing is chosen and it is set, and then also on a
    // disabled box.
    const Color& textColor =
        chosen || !m_renderer.defaultTextColor.isSet()
            ? (disabled ? firstSet(m_renderer.textColorDisabled, m_renderer.textColor) : m_renderer.textColor)
            : m_renderer.defaultTextColor;

    sf::Text& text = m_drawnText;
    text.setFont(*font);
    text.setString(shown);
    text.setCharacterSize(characterSize);
    text.setStyle(style);
    text.setFillColor(textColor.toSfml(opacity));
    // As far in as the open list's rows put their text.
    const float margin = std::round(TextLayout::lineSpacing(font.get(), characterSize) / 5);
    const float capital = TextLayout::capitalHeight(*font, characterSize, style);
    // Centres the capitals vertically. A 22-pixel area, capital height 9 and size 13 put the text
    // at the area's top + 15.5 − 13 = 2.5, which is then snapped to a pixel.
    text.setPosition(TextLayout::snapToPixel(
        states.transform, {textArea.left + margin, textArea.top + (textArea.height + capital) / 2 -
                                                       static_cast<float>(characterSize)}));
    target.draw(text, states);
}

} // namespace kestrel::gui
