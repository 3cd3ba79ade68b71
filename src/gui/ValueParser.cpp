/*
 * Turns raw form value text into typed values: strings with escapes, booleans, numbers, colours,
 * outlines, lists, vectors, text styles and texture descriptions. Shared helpers split text at
 * commas outside double quotes, strip one pair of brackets, and read hex digits and integer
 * argument lists. Most public converters trim their input first and compare in lower case.
 * Converters that can fail often fill the error string before knowing the result, so callers
 * should read it only after a false return.
 */
#include "gui/ValueParser.h"

#include "base/EqualsIgnoringCase.h"
#include "gui/detail/Whitespace.h"

#include <SFML/Graphics/Text.hpp>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace kestrel::gui
{

namespace
{

int hexDigit(char c)
{
    // Returns the digit's value 0 to 15, or -1 for any other character, which parseHexColor uses
    // to reject the whole string.
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Splits at commas that are outside double quotes.
std::vector<std::string_view> splitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    bool inQuotes = false;
    std::size_t start = 0;
    // A backslash inside quotes skips the next character, so an escaped quote does not end the
    // quoted run.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\\' && inQuotes)
        {
            ++i;
        }
        else if (text[i] == '"')
        {
            inQuotes = !inQuotes;
        }
        else if (text[i] == ',' && !inQuotes)
        {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last piece is always pushed, so "" gives one empty part and "a," gives "a" and "".
    parts.push_back(text.substr(start));
    return parts;
}

// Removes one pair of surrounding brackets of the given kinds, if present.
std::string_view stripBrackets(std::string_view text, bool allowCurly)
{
    // Only a matching pair at both ends counts; "(a" comes back unchanged. The inside is trimmed.
    if (text.size() >= 2 && ((text.front() == '(' && text.back() == ')') ||
                             (allowCurly && text.front() == '{' && text.back() == '}')))
    {
        return ValueParser::trim(text.substr(1, text.size() - 2));
    }
    return text;
}

bool parseHexColor(std::string_view hex, Color& color)
{
    for (char c : hex)
    {
        if (hexDigit(c) < 0)
        {
            return false;
        }
    }
    // pair reads two digits as one byte; single repeats one digit, so 'a' gives 10 * 17 = 170, the
    // same as "aa".
    auto pair = [&](std::size_t i)
    {
        return static_cast<std::uint8_t>(hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1]));
    };
    auto single = [&](std::size_t i)
    {
        return static_cast<std::uint8_t>(hexDigit(hex[i]) * 17);
    };
    // The length picks the format: 3 is RGB, 4 RGBA, 6 RRGGBB, 8 RRGGBBAA; the forms without alpha
    // use the three-argument Color constructor.
    switch (hex.size())
    {
    case 3:
        color = Color(single(0), single(1), single(2));
        return true;
    case 4:
        color = Color(single(0), single(1), single(2), single(3));
        return true;
    case 6:
        color = Color(pair(0), pair(2), pair(4));
        return true;
    case 8:
        color = Color(pair(0), pair(2), pair(4), pair(6));
        return true;
    default:
        return false;
    }
}

// Parses "Name(1, 2, 3)" arguments starting at pos, which points at the '('.
bool parseIntArguments(std::string_view text, std::size_t& pos, std::vector<int>& numbers)
{
    // The argument list ends at the first ')' after pos.
    const std::size_t close = text.find(')', pos);
    if (close == std::string_view::npos)
    {
        return false;
    }
    const std::string_view inside = text.substr(pos + 1, close - pos - 1);
    numbers.clear();
    for (std::string_view part : splitAtCommas(inside))
    {
        part = ValueParser::trim(part);
        int number = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), number);
        // Rejects empty pieces, trailing characters and negative numbers; "1, x" fails on x, and
        // "()" fails because its single piece is empty.
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size() || number < 0)
        {
            return false;
        }
        numbers.push_back(number);
    }
    // Moves pos past the ')' so the caller's loop continues from there.
    pos = close + 1;
    return true;
}

} // namespace

std::string_view ValueParser::trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

std::string ValueParser::toLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        // The cast to unsigned char keeps bytes above 127 valid input for tolower.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool ValueParser::equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return equalsIgnoringCase(a, b);
}

std::string ValueParser::parseString(std::string_view text)
{
    // Unquoted text, or a lone quote, is returned verbatim.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
    {
        return std::string(text);
    }

    const std::string_view inside = text.substr(1, text.size() - 2);
    std::string result;
    result.reserve(inside.size());
    for (std::size_t i = 0; i < inside.size(); ++i)
    {
        const char c = inside[i];
        // A backslash at the very end is kept literally.
        if (c != '\\' || i + 1 == inside.size())
        {
            result += c;
            continue;
        }
        const char escaped = inside[++i];
        switch (escaped)
        {
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'v':
            result += '\v';
            break;
        // Any other escaped character, including a quote or a backslash, stands for itself.
        default:
            result += escaped;
            break;
        }
    }
    return result;
}

bool ValueParser::parseBool(std::string_view text, bool& value, std::string& error)
{
    // Trimmed and lowered for matching, while the error message quotes the original text.
    const std::string lower = toLower(trim(text));
    if (lower == "true" || lower == "yes" || lower == "on" || lower == "1")
    {
        value = true;
        return true;
    }
    if (lower == "false" || lower == "no" || lower == "off" || lower == "0")
    {
        value = false;
        return true;
    }
    error = "Failed to deserialize boolean from '" + std::string(text) + "'";
    return false;
}

int ValueParser::toInt(std::string_view text, int defaultValue)
{
    text = trim(text);
    int value = 0;
    // from_chars stops at the first non-digit, so trailing text is ignored; it reports an error
    // when there are no digits or the value does not fit.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

float ValueParser::toFloat(std::string_view text, float defaultValue)
{
    text = trim(text);
    // from_chars does not take the leading '.' of ".5" without a digit before it in every
    // library, so give it one.
    std::string buffer;
    // ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (!text.empty() && text.front() == '.')
    {
        buffer = "0" + std::string(text);
        text = buffer;
    }
    else if (text.size() > 1 && text.front() == '-' && text[1] == '.')
    {
        buffer = "-0" + std::string(text.substr(1));
        text = buffer;
    }
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

bool ValueParser::parseColor(std::string_view text, Color& color, std::string& error)
{
    const std::string lower = toLower(trim(text));
    // Set before any check and left in place on success.
    error = "Failed to deserialize color '" + std::string(text) + "'.";

    // Empty text and None both give a default-constructed Color.
    if (lower.empty() || lower == "none")
    {
        color = Color();
        return true;
    }

    static const std::pair<const char*, Color> Names[] = {
        {"black", Color::Black},   {"white", Color::White},     {"red", Color::Red},
        {"yellow", Color::Yellow}, {"green", Color::Green},     {"cyan", Color::Cyan},
        {"blue", Color::Blue},     {"magenta", Color::Magenta}, {"transparent", Color::Transparent},
    };
    for (const auto& [name, value] : Names)
    {
        if (lower == name)
        {
            color = value;
            return true;
        }
    }

    // The text is already lower case, and hexDigit accepts either case anyway.
    if (lower.front() == '#')
    {
        const std::string_view hex = std::string_view(lower).substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        {
            error = "Failed to deserialize color '" + std::string(text) +
                    "'. Value started but '#' but has the wrong length.";
            return false;
        }
        // The length has already been checked, so a failure here can only come from a non-hex
        // character, and it reports the generic message.
        return parseHexColor(hex, color);
    }

    std::string_view components = lower;
    // Removes only the name and leaves "(...)" for stripBrackets, so "rgb(1,2,3)", "(1,2,3)" and
    // "1,2,3" all parse alike, and either name takes 3 or 4 parts.
    if (components.substr(0, 5) == "rgba(")
    {
        components.remove_prefix(4);
    }
    else if (components.substr(0, 4) == "rgb(")
    {
        components.remove_prefix(3);
    }
    components = stripBrackets(components, false);

    const std::vector<std::string_view> parts = splitAtCommas(components);
    // Any other count fails with the generic message set above.
    if (parts.size() != 3 && parts.size() != 4)
    {
        return false;
    }
    // Components wrap to 8 bits as the form files' own tools do: 256 gives 0, -1 gives 255.
    auto component = [&](std::size_t i)
    {
        // An unreadable component becomes 0; out-of-range ones wrap, so "300, 0, 0" gives red 44.
        return static_cast<std::uint8_t>(toInt(parts[i], 0));
    };
    // Three components get an opaque alpha of 255.
    color = Color(component(0), component(1), component(2), parts.size() == 4 ? component(3) : 255);
    return true;
}

bool ValueParser::parseList(std::string_view text, std::vector<std::string>& items)
{
    text = trim(text);
    // After trimming, the brackets must be the outermost characters.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    {
        return false;
    }
    items.clear();
    const std::string_view inside = text.substr(1, text.size() - 2);
    // "[]" gives no items, but "[ ]" gives one empty item, since its single piece trims to "".
    if (inside.empty())
    {
        return true;
    }
    for (std::string_view part : splitAtCommas(inside))
    {
        // Each item is trimmed and unquoted if quoted; quoted items may contain commas.
        items.push_back(parseString(trim(part)));
    }
    return true;
}

bool ValueParser::parseOutline(std::string_view text, Outline& outline, std::string& error)
{
    error = "Failed to parse outline '" + std::string(text) + "'. Expected 1, 2 or 4 numbers.";
    std::string_view inside = trim(text);
    if (inside.empty())
    {
        return false;
    }
    // Round and curly brackets are both accepted; "()" gives an all-zero outline.
    inside = stripBrackets(inside, true);
    if (inside.empty())
    {
        outline = Outline();
        return true;
    }

    const std::vector<std::string_view> parts = splitAtCommas(inside);
    std::vector<float> values;
    std::vector<bool> relative;
    for (std::string_view part : parts)
    {
        part = trim(part);
        const bool isRelative = !part.empty() && part.back() == '%';
        if (isRelative)
        {
            part.remove_suffix(1);
        }
        // "50%" is stored as 0.5 with its relative flag set; an unreadable number becomes 0.
        values.push_back(isRelative ? toFloat(part) / 100.f : toFloat(part));
        relative.push_back(isRelative);
    }

    // One value sets all sides; two are left/right then top/bottom; four are left, top, right,
    // bottom; three or five fail.
    if (values.size() == 1)
    {
        outline = Outline(values[0]);
        outline.leftRelative = outline.topRelative = outline.rightRelative = outline.bottomRelative =
            relative[0];
    }
    else if (values.size() == 2)
    {
        outline = Outline(values[0], values[1], values[0], values[1]);
        outline.leftRelative = outline.rightRelative = relative[0];
        outline.topRelative = outline.bottomRelative = relative[1];
    }
    else if (values.size() == 4)
    {
        outline = Outline(values[0], values[1], values[2], values[3]);
        outline.leftRelative = relative[0];
        outline.topRelative = relative[1];
        outline.rightRelative = relative[2];
        outline.bottomRelative = relative[3];
    }
    else
    {
        return false;
    }
    return true;
}

bool ValueParser::parseVector2f(std::string_view text, sf::Vector2f& vector, std::string& error)
{
    // Splits at the first comma only: "(1, 2, 3)" gives x 1 and y 2, because toFloat stops reading
    // at the second comma.
    const std::string_view inside = stripBrackets(trim(text), true);
    const std::size_t comma = inside.find(',');
    if (comma == std::string_view::npos)
    {
        error = "Failed to parse Vector2f string '" + std::string(text) + "'. No comma found.";
        return false;
    }
    vector = {toFloat(inside.substr(0, comma)), toFloat(inside.substr(comma + 1))};
    return true;
}

sf::Uint32 ValueParser::parseTextStyle(std::string_view text)
{
    sf::Uint32 style = 0;
    std::size_t start = 0;
    // The <= lets the word after the last '|' be read; empty text runs once with an empty word.
    // "Bold | Italic" sets both bits, while "Regular" and unknown words add nothing.
    while (start <= text.size())
    {
        std::size_t end = text.find('|', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string word = toLower(trim(text.substr(start, end - start)));
        if (word == "bold")
        {
            style |= sf::Text::Bold;
        }
        else if (word == "italic")
        {
            style |= sf::Text::Italic;
        }
        else if (word == "underlined")
        {
            style |= sf::Text::Underlined;
        }
        else if (word == "strikethrough")
        {
            style |= sf::Text::StrikeThrough;
        }
        // When end reached the text's size, start passes it and the loop stops.
        start = end + 1;
    }
    return style;
}

bool ValueParser::parseTexture(std::string_view text, TextureOptions& texture, std::string& error)
{
    // Each call starts from defaults; on failure, fields read before the failing word stay set.
    texture = TextureOptions{};
    text = trim(text);
    error = "Failed to parse texture '" + std::string(text) + "'.";
    if (text.empty() || equalsIgnoreCase(text, "none"))
    {
        return true;
    }
    // Unquoted text is the whole file name, with no options read.
    if (text.front() != '"')
    {
        texture.file = std::string(text);
        return true;
    }

    std::size_t pos = 1;
    // Escaped characters are skipped, so \" does not close the name.
    while (pos < text.size() && text[pos] != '"')
    {
        pos += text[pos] == '\\' ? 2 : 1;
    }
    if (pos >= text.size())
    {
        error = "Failed to parse texture '" + std::string(text) + "'. Missing closing quote.";
        return false;
    }
    // parseString drops the quotes and decodes the name's escapes.
    texture.file = parseString(text.substr(0, pos + 1));
    ++pos;

    bool smoothGiven = false;
    while (true)
    {
        while (pos < text.size() && isSpace(text[pos]))
        {
            ++pos;
        }
        if (pos >= text.size())
        {
            return true;
        }
        std::size_t wordEnd = pos;
        // A word is a run of letters, so "Part(" yields "part".
        while (wordEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[wordEnd])))
        {
            ++wordEnd;
        }
        const std::string word = toLower(text.substr(pos, wordEnd - pos));
        pos = wordEnd;
        while (pos < text.size() && isSpace(text[pos]))
        {
            ++pos;
        }

        // Part and Middle need a '(' after optional spaces. Once Smooth or NoSmooth is seen, no
        // further word is accepted, so it can only come last and only once. A repeated Part or
        // Middle overwrites the earlier one.
        if ((word == "part" || word == "middle") && !smoothGiven && pos < text.size() && text[pos] == '(')
        {
            std::vector<int> numbers;
            if (!parseIntArguments(text, pos, numbers))
            {
                return false;
            }
            if (word == "part")
            {
                if (numbers.size() != 4)
                {
                    return false;
                }
                texture.hasPart = true;
                texture.part = sf::IntRect(numbers[0], numbers[1], numbers[2], numbers[3]);
            }
            else
            {
                if (numbers.size() != 1 && numbers.size() != 2 && numbers.size() != 4)
                {
                    return false;
                }
                texture.middle = numbers;
            }
        }
        else if ((word == "smooth" || word == "nosmooth") && !smoothGiven)
        {
            texture.smooth = word == "smooth";
            smoothGiven = true;
        }
        else
        {
            // Any other word fails, including the empty word left by a stray non-letter such as a
            // comma.
            return false;
        }
    }
}

} // namespace kestrel::gui
