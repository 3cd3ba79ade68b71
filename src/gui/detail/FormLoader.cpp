/*
 * Builds widgets from a parsed form tree. load first registers every top-level named Renderer
 * section. loadChildren then creates each child section's widget and adds it to the parent before
 * any of them reads its keys. loadWidget applies the common keys in a fixed order, then inline
 * renderer sections, then the type's own keys, then finishLoading, and for containers recurses
 * into the child sections. The first failure stops everything, filling FormLoadError with a
 * message and a line, and load then leaves the output vector untouched.
 */
#include "gui/detail/FormLoader.h"

#include "gui/Group.h"
#include "gui/ValueParser.h"
#include "gui/detail/WidgetFactory.h"

#include <array>
#include <string>
#include <string_view>

namespace kestrel::gui
{

namespace
{

// The keys every widget reads, in the order they are applied whatever their order in the file.
constexpr std::array<std::string_view, 12> CommonKeys = {
    "Visible",     "Enabled",  "Position",       "Size",     "Origin",      "Scale",
    "ScaleOrigin", "Rotation", "RotationOrigin", "UserData", "MouseCursor", "Renderer"};

// A MouseCursor value must match one of these names exactly.
constexpr std::array<std::string_view, 14> MouseCursors = {
    "Arrow",       "Text",         "Hand",           "SizeLeft",        "SizeRight", "SizeTop", "SizeBottom",
    "SizeTopLeft", "SizeTopRight", "SizeBottomLeft", "SizeBottomRight", "Crosshair", "Help",    "NotAllowed"};

// Exact, case-sensitive comparison against each common key.
bool isCommonKey(const std::string& key)
{
    for (std::string_view common : CommonKeys)
    {
        if (key == common)
        {
            return true;
        }
    }
    return false;
}

// "Button.Quit" is type "Button" and name "Quit"; the name is a string value ("Label."High score"").
void splitSectionName(const std::string& sectionName, std::string& type, std::string& name)
{
    // Splits at the first dot only; the name is parsed as a string value, so a quoted name may
    // itself hold dots. With no dot the name is empty.
    const std::size_t dot = sectionName.find('.');
    if (dot == std::string::npos)
    {
        type = sectionName;
        name.clear();
        return;
    }
    type = sectionName.substr(0, dot);
    name = ValueParser::parseString(sectionName.substr(dot + 1));
}

// SFML draws every glyph from one bitmap of the text's size: a size far beyond the screen exhausts
// the memory, or overflows SFML's own sizes, at the first draw. Automatic sizes stop below this too.
constexpr int MaxTextSize = 500;

// A text size beyond MaxTextSize is read as MaxTextSize, with a note; anything else as written.
FormValue boundTextSize(const std::string& key, const FormValue& value, LoadContext& context)
{
    // Example: TextSize 900 adds a note and passes "500" on with the same line; TextSize 20 and
    // every other key pass through unchanged.
    if (key != "TextSize" || ValueParser::toInt(value.text) <= MaxTextSize)
    {
        return value;
    }
    context.addNote(value.line, "text size " + std::string(ValueParser::trim(value.text)) +
                                    " is too large; " + std::to_string(MaxTextSize) + " is used");
    return FormValue{std::to_string(MaxTextSize), value.line};
}

// Always returns false, so callers can write return fail(...).
bool fail(FormLoadError& error, const std::string& message, int line)
{
    error.message = message;
    error.line = line;
    return false;
}

} // namespace

bool FormLoader::load(const FormNode& root, LoadContext& context, std::vector<Widget::Ptr>& widgets,
                      FormLoadError& error)
{
    // Shared renderers first: a widget may name one that the file defines further down.
    for (const FormNode& section : root.children)
    {
        std::string type;
        std::string name;
        splitSectionName(section.name, type, name);
        // Only dotted sections are shared: a bare top-level Renderer section is neither registered
        // here nor read as a widget.
        if (type == "Renderer" && section.name.find('.') != std::string::npos)
        {
            context.addSharedRenderer(name, section);
        }
    }

    // The widgets are built inside a stand-in parent and handed over only when all is well.
    Group staging;
    // On failure the staging group and its partly loaded widgets are destroyed with this frame.
    if (!loadChildren(root, staging, true, context, error))
    {
        return false;
    }
    // widgets is assigned only on success, receiving the top-level widgets held by staging.
    widgets = staging.getWidgets();
    return true;
}

bool FormLoader::loadChildren(const FormNode& section, Container& parent, bool topLevel, LoadContext& context,
                              FormLoadError& error)
{
    // Two passes: first every sibling is created and added, then each one loads its keys, so all
    // siblings are already in the parent while any of them loads.
    std::vector<std::pair<Widget::Ptr, const FormNode*>> created;

    for (const FormNode& child : section.children)
    {
        // Inline Renderer sections are applied by loadWidget; ToolTip sections are not read here.
        if (child.name == "Renderer" || child.name == "ToolTip")
        {
            continue;
        }
        std::string type;
        std::string name;
        splitSectionName(child.name, type, name);
        // Shared renderers live at the top level only; anywhere else "Renderer" is no widget type.
        if (topLevel && type == "Renderer")
        {
            continue;
        }

        // An unknown type yields no widget and fails with the section's line.
        Widget::Ptr widget = WidgetFactory::create(type);
        if (!widget)
        {
            if (type.rfind("\xEF\xBB\xBF", 0) == 0)
            {
                return fail(error, "The file starts with a UTF-8 byte order mark; form files must not.",
                            child.line);
            }
            return fail(error, "No construct function exists for widget type '" + type + "'.", child.line);
        }
        // Added under the parsed name, which is empty when the section name had no dot.
        parent.add(widget, name);
        created.emplace_back(widget, &child);
    }

    for (const auto& [widget, child] : created)
    {
        // Stops at the first widget that fails; the widgets before it stay loaded in the parent.
        if (!loadWidget(*widget, *child, context, error))
        {
            return false;
        }
    }
    return true;
}

bool FormLoader::loadWidget(Widget& widget, const FormNode& section, LoadContext& context,
                            FormLoadError& error)
{
    std::string message;
    // Keys follow the CommonKeys order, not file order: a file with Size before Visible still has
    // Visible applied first.
    for (std::string_view key : CommonKeys)
    {
        const FormValue* value = section.findProperty(std::string(key));
        if (value && !loadCommonProperty(widget, std::string(key), *value, context, message))
        {
            return fail(error, message, value->line);
        }
        // A Renderer key must read "&Name"; for "&Dark" the shared section "Dark" is looked up.
        // Because load registered every one first, it may lie further down the file.
        if (value && key == "Renderer")
        {
            const std::string text(ValueParser::trim(value->text));
            if (text.empty() || text.front() != '&')
            {
                return fail(error, "Expected reference to renderer, did not find '&' character", value->line);
            }
            const FormNode* renderer = context.findSharedRenderer(text.substr(1));
            if (!renderer)
            {
                return fail(error,
                            "Widget refers to renderer with name '" + text.substr(1) +
                                "', but no such renderer was found",
                            value->line);
            }
            if (!applyRenderer(widget, *renderer, context, error))
            {
                return false;
            }
        }
    }

    // Inline renderer sections come after the shared one, and each resets the look first, so the
    // last one applied decides the whole look.
    for (const FormNode& child : section.children)
    {
        if (child.name == "Renderer" && !applyRenderer(widget, child, context, error))
        {
            return false;
        }
    }

    // Remaining keys are applied in section order; common keys were handled above, and TextSize is
    // capped first.
    for (const auto& [key, value] : section.properties)
    {
        if (!isCommonKey(key) &&
            !widget.loadProperty(key, boundTextSize(key, value, context), context, message))
        {
            return fail(error, message, value.line);
        }
    }
    // Errors from finishLoading carry the widget section's own line.
    if (!widget.finishLoading(context, message))
    {
        return fail(error, message, section.line);
    }

    if (widget.takesChildSections())
    {
        // The cast relies on takesChildSections being true only for containers; topLevel is false
        // below, so Renderer.X is read as a widget type.
        return loadChildren(section, static_cast<Container&>(widget), false, context, error);
    }
    return true;
}

bool FormLoader::loadCommonProperty(Widget& widget, const std::string& key, const FormValue& value,
                                    LoadContext&, std::string& error)
{
    if (key == "Visible" || key == "Enabled")
    {
        bool flag = true;
        // On a parse failure the parser's message stays in error.
        if (!ValueParser::parseBool(value.text, flag, error))
        {
            return false;
        }
        key == "Visible" ? widget.setVisible(flag) : widget.setEnabled(flag);
        return true;
    }
    if (key == "Position" || key == "Size")
    {
        Layout2d layout;
        if (!Layout2d::parse(value.text, layout, error))
        {
            return false;
        }
        key == "Position" ? widget.setPosition(layout) : widget.setSize(layout);
        return true;
    }
    if (key == "Origin" || key == "Scale" || key == "ScaleOrigin" || key == "RotationOrigin")
    {
        sf::Vector2f vector;
        if (!ValueParser::parseVector2f(value.text, vector, error))
        {
            return false;
        }
        if (key == "Origin")
            widget.setOrigin(vector);
        else if (key == "Scale")
            widget.setScale(vector);
        else if (key == "ScaleOrigin")
            widget.setScaleOrigin(vector);
        else
            widget.setRotationOrigin(vector);
        return true;
    }
    if (key == "Rotation")
    {
        // Rotation is read with toFloat and has no failure path.
        widget.setRotation(ValueParser::toFloat(value.text));
        return true;
    }
    if (key == "UserData")
    {
        widget.setUserData(ValueParser::parseString(value.text));
        return true;
    }
    if (key == "MouseCursor")
    {
        const std::string_view cursor = ValueParser::trim(value.text);
        for (std::string_view known : MouseCursors)
        {
            if (cursor == known)
            {
                return true;
            }
        }
        error = "Failed to parse 'MouseCursor' property. Invalid cursor '" + std::string(cursor) + "'.";
        return false;
    }
    // Renderer and any other key reach here and succeed; loadWidget resolves Renderer itself.
    return true; // "Renderer" is resolved by the caller
}

bool FormLoader::applyRenderer(Widget& widget, const FormNode& section, LoadContext& context,
                               FormLoadError& error)
{
    // A renderer from the form replaces the look as a whole: what it leaves out takes the
    // widget's plain fallback, not the default look.
    widget.resetRenderer();
    std::string message;
    for (const auto& [key, value] : section.properties)
    {
        // An unknown renderer key fails, with the line of that key.
        if (!widget.setRendererProperty(key, value, context, message))
        {
            return fail(error, message, value.line);
        }
    }
    for (const FormNode& child : section.children)
    {
        // Nested sections such as Scrollbar go to the widget; a failure reports the nested
        // section's line.
        if (!widget.setRendererSection(child, context, message))
        {
            return fail(error, message, child.line);
        }
    }
    return true;
}

} // namespace kestrel::gui
