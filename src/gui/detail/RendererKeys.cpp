/*
 * Builds one widget type's table of renderer keys. Each builder wraps a reference to a field in a
 * reader lambda and appends it, returning *this so that calls chain. read looks a key up in three
 * steps: plain keys by exact name, then per-state keys, then a bare Scrollbar key. readSection
 * handles only the nested Scrollbar section. The lambdas hold references to the look's fields, so
 * the look must outlive the table and stay at the same address.
 */
#include "gui/detail/RendererKeys.h"

#include "gui/ValueParser.h"
#include "gui/detail/LoadContext.h"
#include "gui/detail/Scroller.h"

namespace kestrel::gui
{

RendererKeys& RendererKeys::add(const char* key, Reader reader)
{
    // read scans in insertion order, so if a key is added twice, the first one added wins.
    m_keys.emplace_back(key, std::move(reader));
    return *this;
}

RendererKeys& RendererKeys::addPerState(const char* key, StateReader reader)
{
    m_stateKeys.emplace_back(key, std::move(reader));
    return *this;
}

RendererKeys& RendererKeys::color(const char* key, Color& field)
{
    return add(key, [&field](const FormValue& value, LoadContext&, std::string& error)
               { return ValueParser::parseColor(value.text, field, error); });
}

RendererKeys& RendererKeys::number(const char* key, float& field)
{
    return add(key,
               [&field](const FormValue& value, LoadContext&, std::string&)
               {
                   // A number key never fails: whatever toFloat makes of the text is stored.
                   field = ValueParser::toFloat(value.text);
                   return true;
               });
}

RendererKeys& RendererKeys::outline(const char* key, Outline& field)
{
    return add(key, [&field](const FormValue& value, LoadContext&, std::string& error)
               { return ValueParser::parseOutline(value.text, field, error); });
}

RendererKeys& RendererKeys::texture(const char* key, Texture& field)
{
    return add(key, [&field](const FormValue& value, LoadContext& context, std::string& error)
               { return context.loadTexture(value, field, error); });
}

RendererKeys& RendererKeys::textStyle(const char* key, sf::Uint32& field)
{
    return add(key,
               [&field](const FormValue& value, LoadContext&, std::string&)
               {
                   field = ValueParser::parseTextStyle(value.text);
                   return true;
               });
}

RendererKeys& RendererKeys::textStyle(const char* key, std::optional<sf::Uint32>& field)
{
    return add(key,
               [&field](const FormValue& value, LoadContext&, std::string&)
               {
                   field = ValueParser::parseTextStyle(value.text);
                   return true;
               });
}

RendererKeys& RendererKeys::color(const char* key, StateValues<Color>& field)
{
    return addPerState(key,
                       [&field](WidgetState state, const FormValue& value, LoadContext&, std::string& error)
                       { return ValueParser::parseColor(value.text, field[state], error); });
}

RendererKeys& RendererKeys::texture(const char* key, StateValues<Texture>& field)
{
    return addPerState(
        key, [&field](WidgetState state, const FormValue& value, LoadContext& context, std::string& error)
        { return context.loadTexture(value, field[state], error); });
}

RendererKeys& RendererKeys::textStyle(const char* key, StateValues<std::optional<sf::Uint32>>& field)
{
    return addPerState(key,
                       [&field](WidgetState state, const FormValue& value, LoadContext&, std::string&)
                       {
                           field[state] = ValueParser::parseTextStyle(value.text);
                           return true;
                       });
}

RendererKeys& RendererKeys::scrollbar(ScrollbarRenderer& look)
{
    m_scrollbar = &look;
    // Registering the look also enables the Scrollbar key in read and the Scrollbar section in
    // readSection.
    return number("ScrollbarWidth", look.width);
}

std::optional<bool> RendererKeys::read(const std::string& key, const FormValue& value, LoadContext& context,
                                       std::string& error) const
{
    for (const auto& [name, reader] : m_keys)
    {
        if (key == name)
        {
            // Exact plain keys are tried first; only after them can a per-state key match a name
            // with a state suffix, such as "TextColorHover".
            return reader(value, context, error);
        }
    }
    for (const auto& [name, reader] : m_stateKeys)
    {
        // Normal is only a starting value; the state is used only when matchStateKey reports a
        // match.
        WidgetState state = WidgetState::Normal;
        if (matchStateKey(key, name, state))
        {
            return reader(state, value, context, error);
        }
    }
    if (m_scrollbar != nullptr && key == "Scrollbar")
    {
        // A plain Scrollbar value is accepted and ignored, but only after scrollbar() has been
        // called.
        return true;
    }
    // nullopt tells the caller the key is not one of this type's, unlike false, which means a bad
    // value.
    return std::nullopt;
}

std::optional<bool> RendererKeys::readSection(const FormNode& section, std::string& error) const
{
    // Only a section named Scrollbar is read, and only after scrollbar() has been called; any
    // other section yields nullopt.
    if (m_scrollbar != nullptr && section.name == "Scrollbar")
    {
        return Scroller::loadRenderer(section, *m_scrollbar, error);
    }
    return std::nullopt;
}

} // namespace kestrel::gui
