/*
 * Group lays its children out inside its padding, which it resolves against its current size: the
 * inner size is that size less the padding, and each child is offset by the padding's left and
 * top.
 */
#include "gui/Group.h"

#include "gui/detail/RendererKeys.h"

namespace kestrel::gui
{

Group::Group() : Container("Group") {}

Group::Ptr Group::create(sf::Vector2f size)
{
    auto group = std::make_shared<Group>();
    group->setSize(size);
    return group;
}

sf::Vector2f Group::getInnerSize() const
{
    const sf::Vector2f size = getSize();
    const Outline padding = m_padding.resolve(size);
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

sf::Vector2f Group::getChildOffset() const
{
    const Outline padding = m_padding.resolve(getSize());
    return {padding.left, padding.top};
}

void Group::resetRenderer()
{
    Container::resetRenderer();
    m_padding = Outline();
}

void Group::bindRendererKeys(RendererKeys& keys)
{
    // Lets a form's renderer set the padding under the key Padding.
    keys.outline("Padding", m_padding);
}

} // namespace kestrel::gui
