#pragma once

#include "gui/ListBox.h"
#include "gui/Widget.h"

#include <memory>

namespace kestrel::gui
{

class ComboBox;

// The open list of a combo box, an overlay of the root so that it lies over every other widget and
// no parent clips it. It draws the combo box's list box and hands it the mouse; a press on a row
// goes back to the combo box as its choice. It never takes the focus: the combo box keeps it.
class ComboBoxList : public Widget
{
public:
    ComboBoxList(const std::shared_ptr<ComboBox>& owner, std::shared_ptr<ListBox> list);

    bool canGainFocus() const override { return false; }
    bool isMouseOnWidget(sf::Vector2f point) const override;
    void mousePressed(sf::Vector2f point) override;
    void mouseReleased(sf::Vector2f point, bool pressedHere) override;
    void mouseMoved(sf::Vector2f point) override;
    void mouseEntered() override;
    void mouseLeft() override;
    void mouseNoLongerDown() override;
    bool mouseWheelScrolled(float delta, sf::Vector2f point) override;
    void resetMouseState() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;

private:
    // The combo box, while its list is open.
    std::shared_ptr<ComboBox> openOwner() const;

    std::weak_ptr<ComboBox> m_owner;
    std::shared_ptr<ListBox> m_list;
};

} // namespace kestrel::gui
