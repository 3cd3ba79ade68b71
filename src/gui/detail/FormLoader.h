#pragma once

#include "gui/Container.h"
#include "gui/Widget.h"
#include "gui/detail/FormNode.h"
#include "gui/detail/LoadContext.h"

#include <string>
#include <vector>

namespace kestrel::gui
{

// Where building widgets from a form went wrong.
struct FormLoadError
{
    std::string message;
    int line = 0;
};

// The second stage of reading a form file: the parsed tree into widgets. Each level is built in
// two passes (all widgets made and named, then their keys read), so layouts and renderer
// references may point forward.
class FormLoader
{
public:
    // The top-level widgets of the form, in form order; false with the first error, keeping
    // nothing.
    static bool load(const FormNode& root, LoadContext& context, std::vector<Widget::Ptr>& widgets,
                     FormLoadError& error);

private:
    static bool loadChildren(const FormNode& section, Container& parent, bool topLevel, LoadContext& context,
                             FormLoadError& error);
    static bool loadWidget(Widget& widget, const FormNode& section, LoadContext& context,
                           FormLoadError& error);
    static bool loadCommonProperty(Widget& widget, const std::string& key, const FormValue& value,
                                   LoadContext& context, std::string& error);
    static bool applyRenderer(Widget& widget, const FormNode& section, LoadContext& context,
                              FormLoadError& error);
};

} // namespace kestrel::gui
