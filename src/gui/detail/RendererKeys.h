#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/ScrollbarRenderer.h"
#include "gui/StateValues.h"
#include "gui/Texture.h"
#include "gui/detail/FormNode.h"

#include <SFML/Config.hpp>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::gui
{

class LoadContext;

// The renderer keys of one widget type, each bound to the field of the widget's look that it
// sets. Every widget names its keys here, so a key that several widgets know is read, and a bad
// value refused, the same way in all of them. The keys of every widget (Opacity, Font, ...) are
// Widget's own.
class RendererKeys
{
public:
    RendererKeys& color(const char* key, Color& field);
    RendererKeys& number(const char* key, float& field);
    RendererKeys& outline(const char* key, Outline& field);
    RendererKeys& texture(const char* key, Texture& field);
    RendererKeys& textStyle(const char* key, sf::Uint32& field);
    RendererKeys& textStyle(const char* key, std::optional<sf::Uint32>& field);

    // One value per look: the key alone sets the plain look, the key and a state's name
    // ("TextColorHover") that state's.
    RendererKeys& color(const char* key, StateValues<Color>& field);
    RendererKeys& texture(const char* key, StateValues<Texture>& field);
    RendererKeys& textStyle(const char* key, StateValues<std::optional<sf::Uint32>>& field);

    // The box behind a widget's content: BackgroundColor, BorderColor, Borders, Padding and
    // TextureBackground.
    template<typename Look>
    RendererKeys& frame(Look& look)
    {
        return color("BackgroundColor", look.backgroundColor)
            .color("BorderColor", look.borderColor)
            .outline("Borders", look.borders)
            .outline("Padding", look.padding)
            .texture("TextureBackground", look.textureBackground);
    }

    // TextOutlineThickness and TextOutlineColor.
    template<typename Look>
    RendererKeys& textOutline(Look& look)
    {
        return number("TextOutlineThickness", look.textOutlineThickness)
            .color("TextOutlineColor", look.textOutlineColor);
    }

    // ScrollbarWidth and the nested Scrollbar section. A plain "Scrollbar" key is accepted and
    // left alone.
    RendererKeys& scrollbar(ScrollbarRenderer& look);

    // Nothing when the key is none of these; else whether its value could be read.
    std::optional<bool> read(const std::string& key, const FormValue& value, LoadContext& context,
                             std::string& error) const;
    std::optional<bool> readSection(const FormNode& section, std::string& error) const;

private:
    using Reader = std::function<bool(const FormValue& value, LoadContext& context, std::string& error)>;
    using StateReader = std::function<bool(WidgetState state, const FormValue& value, LoadContext& context,
                                           std::string& error)>;

    RendererKeys& add(const char* key, Reader reader);
    RendererKeys& addPerState(const char* key, StateReader reader);

    std::vector<std::pair<std::string, Reader>> m_keys;
    std::vector<std::pair<std::string, StateReader>> m_stateKeys;
    ScrollbarRenderer* m_scrollbar = nullptr;
};

} // namespace kestrel::gui
