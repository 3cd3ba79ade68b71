/*
 * Fills a Tileset from its JSON tree, writing straight into its members, so a failure leaves the
 * fields read so far set. read takes the tileset's fields, an optional "tileoffset" object and its
 * properties, then the entries under "tiles" through readTiles. readFile first checks that the
 * root is an object whose "type" is "tileset", then calls read. It then rebases image paths on the
 * folder of tileset.m_source, which read does not set and the caller must.
 */
#include "tiled/detail/TilesetReader.h"

#include "base/ShortText.h"
#include "tiled/detail/JsonValue.h"

#include <string>

namespace kestrel::tiled
{

namespace fs = std::filesystem;
using nlohmann::json;

bool TilesetReader::read(json& value, Tileset& tileset, const Where& where)
{
    std::string image;
    // The chain stops at the first field that fails; the image goes through a string and is then
    // stored as a path.
    if (!m_fields.getString(value, "name", tileset.m_name, &where) ||
        !m_fields.getString(value, "image", image, &where) ||
        !m_fields.getCount(value, "imagewidth", tileset.m_imageSize.x, &where) ||
        !m_fields.getCount(value, "imageheight", tileset.m_imageSize.y, &where) ||
        !m_fields.getCount(value, "tilewidth", tileset.m_tileSize.x, &where) ||
        !m_fields.getCount(value, "tileheight", tileset.m_tileSize.y, &where) ||
        !m_fields.getCount(value, "tilecount", tileset.m_tileCount, &where) ||
        !m_fields.getCount(value, "columns", tileset.m_columns, &where) ||
        !m_fields.getCount(value, "margin", tileset.m_margin, &where) ||
        !m_fields.getCount(value, "spacing", tileset.m_spacing, &where))
    {
        return false;
    }
    tileset.m_image = image;
    // A tile offset is optional; when present it must be an object, and its x and y are read as
    // ints.
    if (json* offset = findField(value, "tileoffset"))
    {
        if (!offset->is_object())
        {
            return m_fields.fail(ParseStatus::NotAMap, &where,
                                 "\"tileoffset\" must be an object, not " + describeJson(*offset));
        }
        Where offsetWhere{"tile offset", nullptr, 0, &where};
        if (!m_fields.getInt(*offset, "x", tileset.m_tileOffset.x, &offsetWhere) ||
            !m_fields.getInt(*offset, "y", tileset.m_tileOffset.y, &offsetWhere))
        {
            return false;
        }
    }
    // Properties are read before tiles, and && stops at the first failure.
    return m_properties.read(value, tileset.m_properties, &where) && readTiles(value, tileset, where);
}

bool TilesetReader::readTiles(json& value, Tileset& tileset, const Where& where)
{
    json* list = findField(value, "tiles");
    // Tiled before 1.2 wrote an object keyed by tile id; such maps load as before, without tile data.
    if (list == nullptr || list->is_object())
    {
        // With no "tiles", or with the older object form, the tileset keeps no tile entries and
        // still reads.
        return true;
    }
    if (!list->is_array())
    {
        return m_fields.fail(ParseStatus::NotAMap, &where,
                             "\"tiles\" must be an array, not " + describeJson(*list));
    }
    auto& items = list->get_ref<json::array_t&>();
    // Entries are sized up front so that tile i matches item i; on a failure, the entries after it
    // keep their defaults.
    tileset.m_tiles.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Tile& tile = tileset.m_tiles[i];
        Where tileWhere{"tile", nullptr, i, &where};
        json& item = items[i];
        if (!item.is_object())
        {
            return m_fields.fail(ParseStatus::NotAMap, &tileWhere,
                                 "must be a JSON object, not " + describeJson(item));
        }
        // Tiled 1.9 wrote a tile's class as "class"; the versions before and after write "type".
        const char* typeKey = findField(item, "type") != nullptr ? "type" : "class";
        std::string image;
        // typeKey is "type" when that field exists and "class" otherwise, so a tile that holds
        // only "class" still gets its type.
        if (!m_fields.getCount(item, "id", tile.m_id, &tileWhere) ||
            !m_fields.getString(item, typeKey, tile.m_type, &tileWhere) ||
            !m_fields.getString(item, "image", image, &tileWhere) ||
            !m_fields.getCount(item, "imagewidth", tile.m_imageSize.x, &tileWhere) ||
            !m_fields.getCount(item, "imageheight", tile.m_imageSize.y, &tileWhere) ||
            !m_properties.read(item, tile.m_properties, &tileWhere))
        {
            return false;
        }
        tile.m_image = image;
    }
    return true;
}

bool TilesetReader::readFile(json& root, const fs::path& file, Tileset& tileset, const Where& where)
{
    if (!root.is_object())
    {
        return m_fields.fail(ParseStatus::NotAMap, &where, quotedPath(file) + " is not a Tiled tileset");
    }
    // Preset to "tileset", so that if getString leaves it unchanged the check below passes.
    std::string type = "tileset";
    if (!m_fields.getString(root, "type", type, &where))
    {
        return false;
    }
    if (type != "tileset")
    {
        return m_fields.fail(ParseStatus::NotAMap, &where,
                             quotedPath(file) + " is not a Tiled tileset (its \"type\" is " +
                                 quotedShortText(type) + ")");
    }
    if (!read(root, tileset, where))
    {
        return false;
    }
    // Image paths in a tileset file are relative to that file; callers look for them from the map.
    fs::path folder = tileset.m_source.parent_path();
    // With m_source "maps/sets/forest.tsx" and image "../img/forest.png", the path becomes
    // "maps/img/forest.png". Empty or absolute images, and a source with no folder, are left as
    // they are.
    auto relativeToMap = [&folder](fs::path& image)
    {
        if (!folder.empty() && !image.empty() && image.is_relative())
        {
            image = (folder / image).lexically_normal();
        }
    };
    relativeToMap(tileset.m_image);
    for (Tile& tile : tileset.m_tiles)
    {
        relativeToMap(tile.m_image);
    }
    return true;
}

} // namespace kestrel::tiled
