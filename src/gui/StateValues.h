#pragma once

#include <array>
#include <string_view>

namespace kestrel::gui
{

// The looks a widget can be in, as form files name them in renderer keys: "TextColor",
// "TextColorHover", "TextColorDown", ...
enum class WidgetState
{
    Normal,
    Hover,
    Down,
    DownHover,
    Disabled,
    DownDisabled,
    Focused,
    DownFocused,
};

constexpr std::array<std::string_view, 8> WidgetStateSuffixes = {
    "", "Hover", "Down", "DownHover", "Disabled", "DownDisabled", "Focused", "DownFocused"};

// What a widget is doing right now, to pick the look that applies.
struct StateFlags
{
    bool hover = false;
    bool down = false;
    bool disabled = false;
    bool focused = false;
};

// One value per look. A look that is not set falls back to the plain one.
template<typename T>
struct StateValues
{
    std::array<T, 8> values{};

    T& operator[](WidgetState state) { return values[static_cast<std::size_t>(state)]; }
    const T& operator[](WidgetState state) const { return values[static_cast<std::size_t>(state)]; }

    // isSet tells whether a value was given.
    template<typename IsSet>
    const T& resolve(StateFlags flags, IsSet isSet) const
    {
        auto pick = [&](WidgetState state) -> const T*
        {
            const T& value = (*this)[state];
            return isSet(value) ? &value : nullptr;
        };
        const T* chosen = nullptr;
        if (flags.disabled)
        {
            chosen = pick(WidgetState::Disabled);
        }
        else if (flags.down)
        {
            chosen = pick(WidgetState::Down);
            chosen = chosen ? chosen : pick(WidgetState::Hover);
        }
        else if (flags.hover)
        {
            chosen = pick(WidgetState::Hover);
        }
        if (!chosen && flags.focused && !flags.disabled)
        {
            chosen = pick(WidgetState::Focused);
        }
        return chosen ? *chosen : (*this)[WidgetState::Normal];
    }
};

// "TextColorHover" with base "TextColor" gives Hover; keys that are not base plus a known
// suffix give false.
inline bool matchStateKey(std::string_view key, std::string_view base, WidgetState& state)
{
    if (key.substr(0, base.size()) != base)
    {
        return false;
    }
    const std::string_view suffix = key.substr(base.size());
    for (std::size_t i = 0; i < WidgetStateSuffixes.size(); ++i)
    {
        if (suffix == WidgetStateSuffixes[i])
        {
            state = static_cast<WidgetState>(i);
            return true;
        }
    }
    return false;
}

} // namespace kestrel::gui
