/*
 * An undrawn widget never reports the mouse over it and never refuses a renderer key. Keys the
 * base Widget knows still apply.
 */
#include "gui/detail/InertWidget.h"

namespace kestrel::gui
{

InertWidget::InertWidget(std::string type) : Widget(std::move(type)) {}

bool InertWidget::isMouseOnWidget(sf::Vector2f) const
{
    return false;
}

bool InertWidget::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                      std::string& error)
{
    if (!Widget::setRendererProperty(key, value, context, error))
    {
        // Whatever the base refused, its message goes too, because the key counts as accepted.
        error.clear();
    }
    return true;
}

bool InertWidget::setRendererSection(const FormNode&, LoadContext&, std::string&)
{
    return true;
}

} // namespace kestrel::gui
