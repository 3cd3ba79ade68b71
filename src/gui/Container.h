#pragma once

#include "gui/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrel::gui
{

// A widget holding child widgets, placed in its content area and drawn after it in their order
// (the last one on top).
class Container : public Widget
{
public:
    explicit Container(std::string type);
    ~Container() override;

    // Adds the widget as the last (top-most) child, under the given name if one is given.
    void add(const Widget::Ptr& widget, const std::string& name = "");
    bool remove(const Widget::Ptr& widget);
    void removeAllWidgets();
    const std::vector<Widget::Ptr>& getWidgets() const { return m_widgets; }

    // By exact name: the direct children first, then inside each child container in order.
    // Empty when there is no such widget.
    Widget::Ptr get(const std::string& name) const;
    // Empty also when the widget is not a T.
    template<typename T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(get(name));
    }

    sf::Vector2f getInnerSize() const override;
    // Where the content area starts inside the widget (after borders and padding).
    virtual sf::Vector2f getChildOffset() const { return {0, 0}; }

    void updateTime(sf::Time elapsed) override;
    void resetMouseState() override;
    bool isContainer() const override { return true; }
    bool takesChildSections() const override { return true; }

    // The top-most visible widget under a point of the content area, and that point in the
    // widget's own coordinates. A container whose own area catches the mouse answers for itself
    // where none of its children does.
    Widget::Ptr findWidgetAt(sf::Vector2f point, sf::Vector2f& pointInWidget) const;

    // A widget shown over every child, such as an open combo box's list: drawn after them, found
    // first by the mouse, placed in the content area, but not one of getWidgets(). Held weakly,
    // so it goes when its owner lets it go; removeAllWidgets removes it too.
    void addOverlay(const Widget::Ptr& widget);
    void removeOverlay(const Widget::Ptr& widget);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void drawChildren(sf::RenderTarget& target, sf::RenderStates states, float opacity) const;
    // Whether children are cut off at the content area's edge.
    virtual bool clipsChildren() const { return false; }
    // Whether the container's own area catches the mouse (a panel does, a group does not).
    virtual bool catchesMouseItself() const { return false; }

private:
    std::vector<Widget::Ptr> lockOverlays() const;
    void releaseOverlays();

    std::vector<Widget::Ptr> m_widgets;
    std::vector<std::weak_ptr<Widget>> m_overlays;
};

} // namespace kestrel::gui
