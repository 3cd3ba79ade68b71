/*
 * An undrawn container never refuses a renderer key: keys the base Container knows still apply,
 * and the rest are dropped.
 */
#include "gui/detail/InertContainer.h"

namespace kestrel::gui
{

InertContainer::InertContainer(std::string type) : Container(std::move(type)) {}

bool InertContainer::setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                         std::string& error)
{
    if (!Container::setRendererProperty(key, value, context, error))
    {
        // Cleared so that no message goes with a result of true.
        error.clear();
    }
    return true;
}

bool InertContainer::setRendererSection(const FormNode&, LoadContext&, std::string&)
{
    return true;
}

} // namespace kestrel::gui
