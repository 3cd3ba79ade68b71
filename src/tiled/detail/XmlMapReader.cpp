/*
 * Turns a .tmx map's XML into the JSON that a .tmj file holds. convert writes the map's own
 * attributes and properties, then each tileset, either as a reference by source or embedded
 * through XmlTilesetReader, then the layers through readLayers, which recurses into groups up to
 * MaxGroupDepth. Tile data given as csv or as <tile> elements is parsed here into gid arrays kept
 * in m_tree; the layer holds a json value through which the tile data reader finds each array.
 * Base64 and other encodings stay strings for that reader to decode or refuse. Attributes are
 * copied only when present, leaving their absence for the map reader to judge.
 */
#include "tiled/detail/XmlMapReader.h"

#include "tiled/detail/XmlProperties.h"
#include "tiled/detail/XmlTemplateReader.h"
#include "tiled/detail/XmlTilesetReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace kestrel::tiled
{

using nlohmann::json;
using GidArray = JsonTreeBuilder::GidArray;

namespace
{

// The JSON "type" of a layer element, or null for an element that is no layer.
const char* layerType(std::string_view element)
{
    if (element == "layer")
    {
        return "tilelayer";
    }
    if (element == "objectgroup" || element == "imagelayer" || element == "group")
    {
        // pugixml names are null-terminated, so data() is the element's own name as a C string,
        // valid while the document lives.
        return element.data();
    }
    return nullptr;
}

void copyNumber(const pugi::xml_node& element, const char* attribute, json& object)
{
    if (pugi::xml_attribute found = element.attribute(attribute))
    {
        object[attribute] = xmlNumber(found.value());
    }
}

bool isSpace(char c)
{
    // These are the four white space characters of XML; std::isspace would also take vertical tab
    // and form feed.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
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

// Adds one cell; text that is no tile id takes its place as 0 and marks the array, as a JSON array
// with a value that is no id is marked.
void addGid(std::string_view text, GidArray& array)
{
    std::uint32_t gid = 0;
    // from_chars reads no sign and no leading space, so "-1", " 5", "12x", "" and "4294967296" all
    // fail; callers trim the text first.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gid);
    if (error != std::errc() || end != text.data() + text.size())
    {
        // Only the first bad cell's index is kept, as for a JSON array.
        if (array.valid)
        {
            array.valid = false;
            array.firstInvalidIndex = array.gids.size();
        }
        // 0 holds the bad cell's place so that later cells keep their positions.
        gid = 0;
    }
    array.gids.push_back(gid);
}

// "1,2,3,\n4,5,6": ids separated by commas, with white space around them; a comma may end the data.
GidArray readCsv(std::string_view text)
{
    GidArray array;
    text = trimmed(text);
    if (text.empty())
    {
        return array;
    }
    // A trailing comma is dropped: "1,2," gives two cells, while "1,,2" gives three, with the
    // empty one marked invalid.
    if (text.back() == ',')
    {
        text.remove_suffix(1);
    }
    array.gids.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1);
    while (true)
    {
        const std::size_t comma = text.find(',');
        addGid(trimmed(text.substr(0, comma)), array);
        if (comma == std::string_view::npos)
        {
            return array;
        }
        text.remove_prefix(comma + 1);
    }
}

// <tile gid="5"/> per cell; a tile without a gid is empty, as in Tiled.
GidArray readTileElements(const pugi::xml_node& holder)
{
    GidArray array;
    for (pugi::xml_node tile : holder.children("tile"))
    {
        pugi::xml_attribute gid = tile.attribute("gid");
        // A <tile> without a gid reads as 0.
        addGid(gid ? std::string_view(gid.value()) : std::string_view("0"), array);
    }
    return array;
}

} // namespace

XmlReadResult XmlMapReader::convert(const pugi::xml_node& root, json& map)
{
    // The tree is reset for this map before any gid array is added.
    m_tree.reset();
    map = json::object();
    map["type"] = "map";
    for (const char* attribute : {"width", "height", "tilewidth", "tileheight"})
    {
        copyNumber(root, attribute, map);
    }
    if (pugi::xml_attribute infinite = root.attribute("infinite"))
    {
        map["infinite"] = xmlBool(infinite.value());
    }
    json properties = readXmlProperties(root);
    if (!properties.is_null())
    {
        map["properties"] = std::move(properties);
    }

    json& tilesets = map["tilesets"] = json::array();
    for (pugi::xml_node element : root.children("tileset"))
    {
        json tileset = json::object();
        // A tileset with a source keeps only source and firstgid here.
        if (pugi::xml_attribute source = element.attribute("source"))
        {
            tileset["source"] = source.value();
        }
        else
        {
            XmlTilesetReader::readTileset(element, tileset);
        }
        copyNumber(element, "firstgid", tileset);
        tilesets.push_back(std::move(tileset));
    }
    readLayers(root, map["layers"] = json::array(), 0);
    return XmlReadResult::Ok;
}

void XmlMapReader::readLayers(const pugi::xml_node& parent, json& layers, int depth)
{
    for (pugi::xml_node element : parent.children())
    {
        // Only layer elements count: tilesets, properties and any other children are skipped, and
        // layers keep their document order.
        const char* type = layerType(element.name());
        if (type == nullptr)
        {
            continue;
        }
        json layer = json::object();
        layer["type"] = type;
        copyNumber(element, "id", layer);
        if (pugi::xml_attribute name = element.attribute("name"))
        {
            layer["name"] = name.value();
        }
        pugi::xml_attribute visible = element.attribute("visible");
        // A missing visible or opacity becomes true or 1, so each layer carries both.
        layer["visible"] = visible ? xmlBool(visible.value()) : json(true);
        pugi::xml_attribute opacity = element.attribute("opacity");
        layer["opacity"] = opacity ? xmlNumber(opacity.value()) : json(1);
        json properties = readXmlProperties(element);
        if (!properties.is_null())
        {
            layer["properties"] = std::move(properties);
        }

        std::string_view kind = type;
        if (kind == "tilelayer")
        {
            copyNumber(element, "width", layer);
            copyNumber(element, "height", layer);
            // A tile layer without <data> gets no "data", which TileDataReader accepts only for
            // zero cells.
            if (pugi::xml_node data = element.child("data"))
            {
                readTileData(data, layer);
            }
        }
        else if (kind == "objectgroup")
        {
            json& objects = layer["objects"] = json::array();
            for (pugi::xml_node object : element.children("object"))
            {
                objects.push_back(XmlTemplateReader::readObject(object));
            }
        }
        else if (kind == "imagelayer")
        {
            if (pugi::xml_attribute source = element.child("image").attribute("source"))
            {
                layer["image"] = source.value();
            }
        }
        else
        {
            // A group one level too deep keeps an empty list, which the map reader refuses.
            json& children = layer["layers"] = json::array();
            // A group at depth d reads its children at d + 1 only while that is at most
            // MaxGroupDepth; a deeper group keeps the empty list.
            if (depth + 1 <= MaxGroupDepth)
            {
                readLayers(element, children, depth + 1);
            }
        }
        layers.push_back(std::move(layer));
    }
}

void XmlMapReader::readTileData(const pugi::xml_node& data, json& layer)
{
    // value() of a missing attribute is an empty string, so no encoding means <tile> elements.
    const std::string encoding = data.attribute("encoding").value();
    // A .tmj names no encoding for an array of ids.
    if (!encoding.empty() && encoding != "csv")
    {
        layer["encoding"] = encoding;
    }
    if (pugi::xml_attribute compression = data.attribute("compression"))
    {
        layer["compression"] = compression.value();
    }
    // Any <chunk> child makes the layer chunked; cells placed directly in <data> beside chunks are
    // then not read.
    if (!data.child("chunk"))
    {
        layer["data"] = readCells(data, encoding);
        return;
    }
    json& chunks = layer["chunks"] = json::array();
    for (pugi::xml_node element : data.children("chunk"))
    {
        json chunk = json::object();
        for (const char* attribute : {"x", "y", "width", "height"})
        {
            copyNumber(element, attribute, chunk);
        }
        chunk["data"] = readCells(element, encoding);
        chunks.push_back(std::move(chunk));
    }
}

json XmlMapReader::readCells(const pugi::xml_node& holder, const std::string& encoding)
{
    if (encoding.empty())
    {
        // addGidArray stores the array in m_tree and returns the json value that isGidArray later
        // maps back to it.
        return m_tree.addGidArray(readTileElements(holder));
    }
    if (encoding == "csv")
    {
        return m_tree.addGidArray(readCsv(holder.text().get()));
    }
    // base64, or an encoding the tile data reader refuses by name.
    return std::string(trimmed(holder.text().get()));
}

} // namespace kestrel::tiled
