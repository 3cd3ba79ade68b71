/*
 * Holds child widgets by shared pointer and overlays by weak pointer, and keeps each one's
 * m_parent pointing here while it is held. Children draw in insertion order, inside an optional
 * clip of the inner area, and live overlays draw after them. findWidgetAt searches in the opposite
 * order: overlays from the last added, then children from the last, so what is drawn on top is hit
 * first. Overlays live only as long as their owners keep them: lockOverlays takes a strong
 * snapshot for each pass, and expired entries are dropped when another overlay is added.
 */
#include "gui/Container.h"

#include "gui/detail/Clipping.h"

#include <algorithm>

namespace kestrel::gui
{

Container::Container(std::string type) : Widget(std::move(type)) {}

Container::~Container()
{
    // Children still pointing here lose their parent pointer; those moved elsewhere keep theirs.
    for (const Widget::Ptr& widget : m_widgets)
    {
        if (widget->m_parent == this)
        {
            widget->m_parent = nullptr;
        }
    }
    releaseOverlays();
}

void Container::add(const Widget::Ptr& widget, const std::string& name)
{
    // Null and the container itself are ignored.
    if (!widget || widget.get() == this)
    {
        return;
    }
    // A widget has one parent, so it leaves its old one first.
    if (widget->m_parent)
    {
        widget->m_parent->remove(widget);
    }
    if (!name.empty())
    {
        widget->setWidgetName(name);
    }
    widget->m_parent = this;
    // Appended, so it draws over earlier children and is hit before them.
    m_widgets.push_back(widget);
}

bool Container::remove(const Widget::Ptr& widget)
{
    // Returns false when the widget isn't a direct child; nested containers aren't searched.
    const auto it = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (it == m_widgets.end())
    {
        return false;
    }
    (*it)->m_parent = nullptr;
    m_widgets.erase(it);
    return true;
}

void Container::removeAllWidgets()
{
    for (const Widget::Ptr& widget : m_widgets)
    {
        widget->m_parent = nullptr;
    }
    m_widgets.clear();
    // Overlays are released too, not just children.
    releaseOverlays();
}

void Container::addOverlay(const Widget::Ptr& widget)
{
    if (!widget || widget.get() == this)
    {
        return;
    }
    // Adding again moves the overlay to the end instead of listing it twice.
    removeOverlay(widget);
    // Overlays whose owners let them go leave no trace.
    m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(),
                                    [](const std::weak_ptr<Widget>& overlay) { return overlay.expired(); }),
                     m_overlays.end());
    // The overlay's parent becomes this container, though only a weak pointer is stored here.
    widget->m_parent = this;
    m_overlays.push_back(widget);
}

void Container::removeOverlay(const Widget::Ptr& widget)
{
    const auto it =
        std::find_if(m_overlays.begin(), m_overlays.end(),
                     [&widget](const std::weak_ptr<Widget>& overlay) { return overlay.lock() == widget; });
    if (it == m_overlays.end())
    {
        return;
    }
    m_overlays.erase(it);
    // A parent already changed to another container is left alone.
    if (widget->m_parent == this)
    {
        widget->m_parent = nullptr;
    }
}

void Container::releaseOverlays()
{
    // Only live overlays can be reached; expired entries go with the clear.
    for (const Widget::Ptr& overlay : lockOverlays())
    {
        if (overlay->m_parent == this)
        {
            overlay->m_parent = nullptr;
        }
    }
    m_overlays.clear();
}

// A strong snapshot keeps each overlay alive through the caller's loop.
std::vector<Widget::Ptr> Container::lockOverlays() const
{
    std::vector<Widget::Ptr> overlays;
    for (const std::weak_ptr<Widget>& overlay : m_overlays)
    {
        if (Widget::Ptr widget = overlay.lock())
        {
            overlays.push_back(std::move(widget));
        }
    }
    return overlays;
}

Widget::Ptr Container::get(const std::string& name) const
{
    // Direct children are checked first, so a name at this level wins over the same name deeper
    // down.
    for (const Widget::Ptr& widget : m_widgets)
    {
        if (widget->getWidgetName() == name)
        {
            return widget;
        }
    }
    // Then each child container is searched depth-first, in insertion order.
    for (const Widget::Ptr& widget : m_widgets)
    {
        if (widget->isContainer())
        {
            if (Widget::Ptr found = static_cast<const Container&>(*widget).get(name))
            {
                return found;
            }
        }
    }
    return nullptr;
}

sf::Vector2f Container::getInnerSize() const
{
    // The content area here equals the whole size; findWidgetAt and drawChildren use it as the
    // content bounds.
    return getSize();
}

void Container::updateTime(sf::Time elapsed)
{
    // A hidden container updates neither itself nor its children.
    if (!isVisible())
    {
        return;
    }
    Widget::updateTime(elapsed);
    for (const Widget::Ptr& widget : m_widgets)
    {
        widget->updateTime(elapsed);
    }
}

void Container::resetMouseState()
{
    // Only children are reset here, not overlays.
    Widget::resetMouseState();
    for (const Widget::Ptr& widget : m_widgets)
    {
        widget->resetMouseState();
    }
}

Widget::Ptr Container::findWidgetAt(sf::Vector2f point, sf::Vector2f& pointInWidget) const
{
    // Overlays come first, newest first, so a shown overlay takes a point before any child beneath
    // it.
    const std::vector<Widget::Ptr> overlays = lockOverlays();
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
    {
        // The point is in this container's content coordinates, the space both overlays and
        // children are positioned in.
        const sf::Vector2f local = (*it)->getTransform().getInverse().transformPoint(point);
        if ((*it)->isVisible() && (*it)->isMouseOnWidget(local))
        {
            pointInWidget = local;
            return *it;
        }
    }
    for (auto it = m_widgets.rbegin(); it != m_widgets.rend(); ++it)
    {
        const Widget::Ptr& widget = *it;
        if (!widget->isVisible())
        {
            continue;
        }
        const sf::Vector2f local = widget->getTransform().getInverse().transformPoint(point);
        if (widget->isContainer())
        {
            const auto& container = static_cast<const Container&>(*widget);
            // Points are shifted into the child container's content area before its children are
            // searched.
            const sf::Vector2f contentPoint = local - container.getChildOffset();
            const sf::Vector2f inner = container.getInnerSize();
            const bool insideContent = contentPoint.x >= 0 && contentPoint.y >= 0 &&
                                       contentPoint.x < inner.x && contentPoint.y < inner.y;
            // Rotated containers are not clipped when drawn, so their children are not either.
            if (!container.clipsChildren() || insideContent || container.getRotation() != 0)
            {
                sf::Vector2f childPoint;
                if (Widget::Ptr child = container.findWidgetAt(contentPoint, childPoint))
                {
                    pointInWidget = childPoint;
                    return child;
                }
            }
            // If no child takes the point, the container itself can, when it catches the mouse.
            if (container.catchesMouseItself() && container.isMouseOnWidget(local))
            {
                pointInWidget = local;
                return widget;
            }
        }
        else if (widget->isMouseOnWidget(local))
        {
            pointInWidget = local;
            return widget;
        }
    }
    return nullptr;
}

void Container::draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    drawChildren(target, states, opacity);
}

void Container::drawChildren(sf::RenderTarget& target, sf::RenderStates states, float opacity) const
{
    // Children and overlays are both drawn in content coordinates.
    states.transform.translate(getChildOffset());
    if (clipsChildren())
    {
        const sf::Vector2f inner = getInnerSize();
        Clipping clipping(target, states.transform, sf::FloatRect(0, 0, inner.x, inner.y));
        if (clipping.isEmpty())
        {
            return;
        }
        for (const Widget::Ptr& widget : m_widgets)
        {
            widget->drawWidget(target, states, opacity);
        }
    }
    else
    {
        for (const Widget::Ptr& widget : m_widgets)
        {
            widget->drawWidget(target, states, opacity);
        }
    }
    // Overlays draw after every child, so they appear above them.
    for (const Widget::Ptr& overlay : lockOverlays())
    {
        overlay->drawWidget(target, states, opacity);
    }
}

} // namespace kestrel::gui
