/*
 * Parses an XML object template with pugixml and rebuilds it as the JSON of a .tj. readXmlTemplate
 * checks the text, then the <template> root, then its <object>, and only after that overwrites
 * root. On failure root is left as it was and error holds the reason. readObject copies known
 * attributes by name: number fields go through xmlNumber and text fields are copied as written. It
 * then attaches the properties array.
 */
#include "tiled/detail/XmlTemplate.h"

#include "base/ShortText.h"
#include "tiled/detail/XmlProperties.h"

#include <pugixml.hpp>

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

// These are the object fields that TMX stores as numbers.
bool isNumberField(std::string_view name)
{
    return name == "id" || name == "x" || name == "y" || name == "width" || name == "height" ||
           name == "rotation" || name == "gid";
}

bool isTextField(std::string_view name)
{
    return name == "name" || name == "type" || name == "class" || name == "template";
}

json readObject(const pugi::xml_node& element)
{
    json object = json::object();
    // Attributes with other names are dropped. Each kept attribute is set under its own name.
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
            // TMX writes 0 and 1.
            object["visible"] = value == "1" ? json(true) : value == "0" ? json(false) : json(value);
        }
        else if (isTextField(name))
        {
            object[std::string(name)] = value;
        }
    }
    json properties = readXmlProperties(element);
    // A null result means there is no <properties> child, so the key is left out.
    if (!properties.is_null())
    {
        object["properties"] = std::move(properties);
    }
    return object;
}

} // namespace

XmlTemplateResult readXmlTemplate(std::string_view text, json& root, std::string& error)
{
    pugi::xml_document document;
    // The default options leave DOCTYPEs out and expand only the five predefined entities.
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
    {
        // The offset is a byte position within text.
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return XmlTemplateResult::NotXml;
    }
    pugi::xml_node element = document.document_element();
    std::string_view rootName = element.name();
    if (rootName != "template")
    {
        error = "its root element is <" + shortText(rootName) + ">, not <template>";
        return XmlTemplateResult::NotATemplate;
    }
    // Only the first <object> child is read. Any further ones are ignored.
    pugi::xml_node object = element.child("object");
    if (!object)
    {
        error = "it has no <object>";
        return XmlTemplateResult::NotATemplate;
    }
    root = json::object();
    root["type"] = "template";
    // The tileset entry is written only when a <tileset> is present, and it holds only the
    // attributes that element has.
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
    return XmlTemplateResult::Ok;
}

} // namespace kestrel::tiled
