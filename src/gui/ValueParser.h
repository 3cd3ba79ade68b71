#pragma once

#include "gui/Color.h"
#include "gui/Outline.h"
#include "gui/Texture.h"

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::gui
{

// The second stage's conversions of raw form values (strings, numbers, booleans, colours,
// outlines, lists, textures). Converters that can fail return false and describe the problem.
class ValueParser
{
public:
    // A quoted value loses its quotes and has its escapes decoded; any other text is kept as is.
    static std::string parseString(std::string_view text);

    // true/yes/on/1 and false/no/off/0, in any case.
    static bool parseBool(std::string_view text, bool& value, std::string& error);

    // The base-10 integer at the start of the trimmed text ("3x" gives 3, "2.9" gives 2); the
    // default when there is none, when it does not fit, or when it starts with '+'.
    static int toInt(std::string_view text, int defaultValue = 0);
    static float toFloat(std::string_view text, float defaultValue = 0);

    // Colour names, #RGB, #RGBA, #RRGGBB, #RRGGBBAA, rgb(...), rgba(...), bare lists, None.
    static bool parseColor(std::string_view text, Color& color, std::string& error);

    // "[a, "b, c", d]": false when the text is not a list.
    static bool parseList(std::string_view text, std::vector<std::string>& items);

    // 1, 2 or 4 numbers, optionally in brackets; a number may end in '%'.
    static bool parseOutline(std::string_view text, Outline& outline, std::string& error);

    // "(x, y)": two floats, brackets optional, comma required.
    static bool parseVector2f(std::string_view text, sf::Vector2f& vector, std::string& error);

    // Regular or Bold|Italic|Underlined|StrikeThrough as sf::Text style bits; unknown words ignored.
    static sf::Uint32 parseTextStyle(std::string_view text);

    // None, a bare file name, or a quoted file name with Part(...), Middle(...), Smooth/NoSmooth.
    static bool parseTexture(std::string_view text, TextureOptions& texture, std::string& error);

    // One of the named choices (names in lower case; the text in any case). Else false, with
    // "Failed to parse <property> property, found unknown value '<text>'.".
    template<typename Choice>
    static bool parseChoice(std::string_view text,
                            std::initializer_list<std::pair<std::string_view, Choice>> choices, Choice& value,
                            std::string_view property, std::string& error)
    {
        const std::string word = toLower(trim(text));
        for (const auto& [name, choice] : choices)
        {
            if (word == name)
            {
                value = choice;
                return true;
            }
        }
        error = "Failed to parse " + std::string(property) + " property, found unknown value '" +
                std::string(text) + "'.";
        return false;
    }

    static std::string_view trim(std::string_view text);
    static std::string toLower(std::string_view text);
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);
};

} // namespace kestrel::gui
