/*
 * Turns a form's widget type name into a new widget. Twelve names get their own widget classes.
 * Further known names get an inert container or inert widget that keeps the name, and any other
 * name gives null.
 */
#include "gui/detail/WidgetFactory.h"

#include "gui/BitmapButton.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/EditBox.h"
#include "gui/Group.h"
#include "gui/Label.h"
#include "gui/ListBox.h"
#include "gui/Panel.h"
#include "gui/Picture.h"
#include "gui/Slider.h"
#include "gui/TextArea.h"
#include "gui/detail/InertContainer.h"
#include "gui/detail/InertWidget.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrel::gui
{

namespace
{

// Names match exactly, case included; these types get an inert container rather than an inert
// widget.
constexpr std::array<std::string_view, 9> InertContainerTypes = {
    "ChildWindow",      "FileDialog",      "Grid",
    "HorizontalLayout", "HorizontalWrap",  "MessageBox",
    "RadioButtonGroup", "ScrollablePanel", "VerticalLayout"};

constexpr std::array<std::string_view, 17> InertTypes = {
    "Canvas",      "ChatBox",     "ClickableWidget", "Knob",         "ListView",      "MenuBar",
    "ProgressBar", "RadioButton", "RangeSlider",     "Scrollbar",    "SeparatorLine", "SpinButton",
    "SpinControl", "Tabs",        "TabContainer",    "ToggleButton", "TreeView"};

// A linear search over a short array; N is deduced from whichever array is passed.
template<std::size_t N>
bool contains(const std::array<std::string_view, N>& names, const std::string& type)
{
    return std::find(names.begin(), names.end(), type) != names.end();
}

} // namespace

Widget::Ptr WidgetFactory::create(const std::string& type)
{
    // The names are checked in order and the first match returns, so each name maps to exactly one
    // class.
    if (type == "Button")
        return std::make_shared<Button>();
    if (type == "BitmapButton")
        return std::make_shared<BitmapButton>();
    if (type == "Label")
        return std::make_shared<Label>();
    if (type == "Picture")
        return std::make_shared<Picture>();
    if (type == "Panel")
        return std::make_shared<Panel>();
    if (type == "Group")
        return std::make_shared<Group>();
    if (type == "ListBox")
        return std::make_shared<ListBox>();
    if (type == "TextArea")
        return std::make_shared<TextArea>();
    if (type == "EditBox")
        return std::make_shared<EditBox>();
    if (type == "Slider")
        return std::make_shared<Slider>();
    if (type == "CheckBox")
        return std::make_shared<CheckBox>();
    if (type == "ComboBox")
        return std::make_shared<ComboBox>();
    // The type name is passed to the inert classes, so each placeholder still knows which type the
    // form asked for.
    if (contains(InertContainerTypes, type))
        return std::make_shared<InertContainer>(type);
    if (contains(InertTypes, type))
        return std::make_shared<InertWidget>(type);
    // A name in none of the lists gives null, which callers must check before use.
    return nullptr;
}

} // namespace kestrel::gui
