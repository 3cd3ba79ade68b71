/*
 * Builds the .tj JSON of an XML object template from the root element that convert receives.
 * convert requires an <object> child and writes the type tag. It adds the firstgid and source of
 * the first <tileset> when they are present, then fills the object through readObject. readObject
 * is static, so objects of map layers are read the same way.
 */
#include "tiled/detail/XmlTemplateReader.h"

#include "tiled/detail/XmlProperties.h"

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

bool isNumberField(std::string_view name)
{
    return name == "id" || name == "x" || name == "y" || name == "width" || name == "height" ||
           name == "rotation" || name == "gid";
}

bool isTextField(std::string_view name)
{
    return name == "name" || name == "type" || name == "class" || name == "template";
}

} // namespace

json XmlTemplateReader::readObject(const pugi::xml_node& element)
{
    json object = json::object();
    for (pugi::xml_attribute attribute : element.attributes())
    {
        std::string_view name = attribute.name();
        std::string_view value = attribute.value();
        if (isNumberField(name))
        {
            object[std::string(name)] = xmlNumber(value);
        }
        else if (name == "visible")
        {
            // Flags go through xmlBool: 0 and 1 become false and true, and other text stays a
            // string.
            object["visible"] = xmlBool(value);
        }
        else if (isTextField(name))
        {
            // Attribute names that match no branch are dropped.
            object[std::string(name)] = value;
        }
    }
    json properties = readXmlProperties(element);
    if (!properties.is_null())
    {
        object["properties"] = std::move(properties);
    }
    return object;
}

XmlReadResult XmlTemplateReader::convert(const pugi::xml_node& element, json& root)
{
    pugi::xml_node object = element.child("object");
    if (!object)
    {
        // root is left untouched when the template has no object.
        return wrongDocument("it has no <object>");
    }
    root = json::object();
    root["type"] = "template";
    if (pugi::xml_node tileset = element.child("tileset"))
    {
        json fields = json::object();
        if (pugi::xml_attribute firstgid = tileset.attribute("firstgid"))
        {
            fields["firstgid"] = xmlNumber(firstgid.value());
        }
        if (pugi::xml_attribute source = tileset.attribute("source"))
        {
            fields["source"] = source.value();
        }
        root["tileset"] = std::move(fields);
    }
    root["object"] = readObject(object);
    return XmlReadResult::Ok;
}

} // namespace kestrel::tiled
