#include "gui/Group.h"

#include "gui/ValueParser.h"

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

bool Group::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                std::string& error)
{
    if (key == "Padding")
    {
        return ValueParser::parseOutline(value.text, m_padding, error);
    }
    return Container::setRendererProperty(key, value, context, error);
}

} // namespace kestrel::gui
