/*
 * Forwards the mouse to the combo box's list box and draws that list box, but only while the combo
 * box reports its list open. The owner is held through a weak pointer, so this overlay does not
 * keep the combo box alive.
 */
#include "gui/detail/ComboBoxList.h"

#include "gui/ComboBox.h"

namespace kestrel::gui
{

ComboBoxList::ComboBoxList(const std::shared_ptr<ComboBox>& owner, std::shared_ptr<ListBox> list)
    : Widget("ComboBoxList")
    , m_owner(owner)
    , m_list(std::move(list))
{
}

std::shared_ptr<ComboBox> ComboBoxList::openOwner() const
{
    std::shared_ptr<ComboBox> owner = m_owner.lock();
    // Null both when the combo box is gone and when its list is closed.
    return owner && owner->isListOpen() ? owner : nullptr;
}

bool ComboBoxList::isMouseOnWidget(sf::Vector2f point) const
{
    // A closed list catches no mouse, so clicks fall through to the widgets beneath it.
    return openOwner() && Widget::isMouseOnWidget(point);
}

void ComboBoxList::mousePressed(sf::Vector2f point)
{
    Widget::mousePressed(point);
    const std::shared_ptr<ComboBox> owner = openOwner();
    if (!owner)
    {
        return;
    }
    // The list box selects the row pressed; starting from no selection tells a row from its
    // scrollbar.
    const int highlighted = m_list->getSelectedItemIndex();
    m_list->deselectItem();
    m_list->mousePressed(point);
    const int row = m_list->getSelectedItemIndex();
    if (row >= 0)
    {
        // A press on a row hands that row index to the combo box as its choice.
        owner->chooseFromList(row);
    }
    else if (highlighted >= 0)
    {
        // The press hit no row (for example the scrollbar), so the highlight that was cleared
        // above is put back.
        m_list->setSelectedItemByIndex(static_cast<std::size_t>(highlighted));
    }
}

void ComboBoxList::mouseReleased(sf::Vector2f point, bool pressedHere)
{
    Widget::mouseReleased(point, pressedHere);
    m_list->mouseReleased(point, pressedHere);
}

void ComboBoxList::mouseMoved(sf::Vector2f point)
{
    m_list->mouseMoved(point);
}

void ComboBoxList::mouseEntered()
{
    Widget::mouseEntered();
    m_list->mouseEntered();
}

void ComboBoxList::mouseLeft()
{
    Widget::mouseLeft();
    m_list->mouseLeft();
}

void ComboBoxList::mouseNoLongerDown()
{
    Widget::mouseNoLongerDown();
    m_list->mouseNoLongerDown();
}

bool ComboBoxList::mouseWheelScrolled(float delta, sf::Vector2f point)
{
    m_list->mouseWheelScrolled(delta, point);
    // Always reports the wheel as taken, so it never passes on to widgets under the list.
    return true;
}

void ComboBoxList::resetMouseState()
{
    Widget::resetMouseState();
    m_list->resetMouseState();
}

void ComboBoxList::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    const std::shared_ptr<ComboBox> owner = m_owner.lock();
    // The combo box still marks its list open in m_open, but isListOpen says otherwise.
    if (!owner || !owner->m_open)
    {
        return;
    }
    if (!owner->isListOpen())
    {
        // A parent of the box was hidden: the list does not come back with it.
        owner->closeList();
        return;
    }
    m_list->drawWidget(target, states, opacity);
}

} // namespace kestrel::gui
