#pragma once

#include "gui/Widget.h"

#include <string>

namespace kestrel::gui
{

// Makes a widget from its type name as form files write it. Every type the form files' own tools
// know can be made: the ones the game draws as themselves, the others as inert widgets.
class WidgetFactory
{
public:
    // Empty for a type name the form files do not know.
    static Widget::Ptr create(const std::string& type);
};

} // namespace kestrel::gui
