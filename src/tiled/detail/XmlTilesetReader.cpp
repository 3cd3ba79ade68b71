/*
 * Converts a <tileset> element into the JSON object of a .tsj. readTileset copies the tileset's
 * attributes, its tile offset, its image and its properties, then reads each <tile> through
 * readTile. The copy helpers write a key only when the attribute exists, so defaults stay with the
 * JSON reader. convert always reports success, so every check of the result falls to that reader.
 */
#include "tiled/detail/XmlTilesetReader.h"

#include "tiled/detail/XmlProperties.h"

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

// Only what is there: a missing attribute stays missing, so the JSON reader's defaults apply.
void copyNumber(const pugi::xml_node& element, const char* attribute, json& object, const char* key)
{
    if (pugi::xml_attribute found = element.attribute(attribute))
    {
        object[key] = xmlNumber(found.value());
    }
}

// Copies the text as written, with no type conversion.
void copyString(const pugi::xml_node& element, const char* attribute, json& object, const char* key)
{
    if (pugi::xml_attribute found = element.attribute(attribute))
    {
        object[key] = found.value();
    }
}

void copyImageAndProperties(const pugi::xml_node& element, json& object)
{
    if (pugi::xml_node image = element.child("image"))
    {
        copyString(image, "source", object, "image");
        copyNumber(image, "width", object, "imagewidth");
        copyNumber(image, "height", object, "imageheight");
    }
    json properties = readXmlProperties(element);
    if (!properties.is_null())
    {
        object["properties"] = std::move(properties);
    }
}

json readTile(const pugi::xml_node& element)
{
    json tile = json::object();
    copyNumber(element, "id", tile, "id");
    copyString(element, "type", tile, "type");
    copyString(element, "class", tile, "class");
    copyImageAndProperties(element, tile);
    return tile;
}

} // namespace

XmlReadResult XmlTilesetReader::convert(const pugi::xml_node& root, json& tileset)
{
    readTileset(root, tileset);
    return XmlReadResult::Ok;
}

void XmlTilesetReader::readTileset(const pugi::xml_node& root, json& tileset)
{
    // Whatever tileset held before is replaced.
    tileset = json::object();
    tileset["type"] = "tileset";
    copyString(root, "name", tileset, "name");
    // Each of these attributes keeps its XML name in the JSON.
    for (const char* attribute : {"tilewidth", "tileheight", "tilecount", "columns", "margin", "spacing"})
    {
        copyNumber(root, attribute, tileset, attribute);
    }
    if (pugi::xml_node offset = root.child("tileoffset"))
    {
        // The offset object is written even when it has neither x nor y.
        json& tileOffset = tileset["tileoffset"] = json::object();
        copyNumber(offset, "x", tileOffset, "x");
        copyNumber(offset, "y", tileOffset, "y");
    }
    copyImageAndProperties(root, tileset);
    // Without any <tile> element, the tiles key is left out rather than written as an empty array.
    if (root.child("tile"))
    {
        json& tiles = tileset["tiles"] = json::array();
        for (pugi::xml_node tile : root.children("tile"))
        {
            tiles.push_back(readTile(tile));
        }
    }
}

} // namespace kestrel::tiled
