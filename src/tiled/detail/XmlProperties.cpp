/*
 * Turns TMX property lists and attribute text into the JSON values that a .tmj or .tsj holds.
 * readXmlProperties walks each <property> and takes its value from the value attribute, or else
 * from the element's text. It hands that value to valueOfType, which sends the number types
 * through xmlNumber and makes a bool only from the words true and false. Text that fits no type is
 * kept as a string, not dropped.
 */
#include "tiled/detail/XmlProperties.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

json valueOfType(const std::string& type, std::string_view text)
{
    // An object property holds an object id, so it is read as a number, just as int is.
    if (type == "int" || type == "float" || type == "object")
    {
        return xmlNumber(text);
    }
    // Unlike xmlBool, a property bool is the word true or false: "1" stays a string here.
    if (type == "bool" && (text == "true" || text == "false"))
    {
        return text == "true";
    }
    return std::string(text);
}

} // namespace

json xmlNumber(std::string_view text)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    std::int64_t whole = 0;
    auto [wholeEnd, wholeError] = std::from_chars(begin, end, whole);
    // A whole-text integer is tried first, so "3" stays 3 rather than 3.0. "3x" parses but fails
    // the end check.
    if (wholeError == std::errc() && wholeEnd == end)
    {
        return whole;
    }
    double number = 0.0;
    auto [numberEnd, numberError] = std::from_chars(begin, end, number);
    // "1e999" is out of range, and "inf" or "nan" are not finite, so each of them falls through to
    // a string.
    if (numberError == std::errc() && numberEnd == end && std::isfinite(number))
    {
        return number;
    }
    return std::string(text);
}

json xmlBool(std::string_view text)
{
    return text == "1" ? json(true) : text == "0" ? json(false) : json(std::string(text));
}

json readXmlProperties(const pugi::xml_node& owner)
{
    pugi::xml_node list = owner.child("properties");
    if (!list)
    {
        return nullptr;
    }
    // An empty <properties> element still gives an empty array, not null.
    json properties = json::array();
    for (pugi::xml_node element : list.children("property"))
    {
        json property = json::object();
        property["name"] = element.attribute("name").value();
        std::string type = element.attribute("type").as_string("string");
        property["type"] = type;
        pugi::xml_attribute valueAttribute = element.attribute("value");
        // A value attribute is taken over the element's text even when it is empty, so value=""
        // gives a value of "".
        std::string_view text = valueAttribute ? valueAttribute.value() : element.text().get();
        // Without a value the property reader gives the type's default, as for JSON. A class value's
        // members mean nothing without the Tiled project that defines the class, so none is read.
        if (type != "class" && (valueAttribute || !text.empty()))
        {
            property["value"] = valueOfType(type, text);
        }
        properties.push_back(std::move(property));
    }
    return properties;
}

} // namespace kestrel::tiled
