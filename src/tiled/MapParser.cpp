/*
 * Reads a Tiled map into a Map. parseMap and parseMapFromMemory build a MapParser, which loads the
 * text into one JSON tree (an XML map arrives as the same tree form) and has readMap walk the
 * map's fields, then its layers (recursing into groups up to a depth limit), then its tilesets,
 * then its properties. An object that is a template instance starts as a copy of the template's
 * object, which is read once per map and cached by normalised path. A template's tile gid is
 * queued and remapped into the map's gid space only after the tilesets are read, which may add the
 * template's tileset at the first free gid. All readers share one FieldReader that records the
 * first failure; each step returns false as soon as it fails, and finish turns a failed parse into
 * an empty map that keeps the status, the message and the files read so far.
 */
#include "tiled/MapParser.h"

#include "base/ShortText.h"
#include "tiled/TileFlags.h"
#include "tiled/detail/DocumentLoader.h"
#include "tiled/detail/FieldReader.h"
#include "tiled/detail/JsonValue.h"
#include "tiled/detail/PropertyReader.h"
#include "tiled/detail/TileDataReader.h"
#include "tiled/detail/TilesetReader.h"
#include "tiled/detail/Where.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::tiled
{

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

// Groups nest in the editor only a few levels deep; the limit keeps the recursion bounded.
constexpr int MaxGroupDepth = 64;

// Maps the layer's "type" string to a LayerType; any other string gives Undefined, and such a
// layer still keeps its slot in the list.
LayerType layerTypeFromName(const std::string& name)
{
    if (name == "tilelayer")
    {
        return LayerType::TileLayer;
    }
    if (name == "objectgroup")
    {
        return LayerType::ObjectGroup;
    }
    if (name == "imagelayer")
    {
        return LayerType::ImageLayer;
    }
    if (name == "group")
    {
        return LayerType::Group;
    }
    return LayerType::Undefined;
}

// An instance of a template has the template's properties, with its own of the same name in their place.
PropertyCollection withOverrides(const PropertyCollection& base, const PropertyCollection& overrides)
{
    // The template's properties go first and the instance's own follow, handed to
    // PropertyCollection as one list in that order.
    std::vector<Property> all(base.begin(), base.end());
    all.insert(all.end(), overrides.begin(), overrides.end());
    return PropertyCollection(std::move(all));
}

} // namespace

// Walks the JSON tree of a map and fills a Map, stopping at the first problem with a status and a
// message. Values are moved out of the tree, which is thrown away afterwards.
class MapParser
{
public:
    explicit MapParser(const fs::path& path);

    // Both end in finish(), which moves the map out, so one parser serves one parse.
    std::unique_ptr<Map> parseFile();
    std::unique_ptr<Map> parseText(std::string_view text);

    // An empty map that carries only its path and why it could not be read.
    static std::unique_ptr<Map> makeFailedMap(const fs::path& path, ParseStatus status, std::string message);

private:
    bool readMap(json& root);
    // parent is the enclosing group's Where, null at the top level, chained into the messages;
    // depth counts how many groups enclose the list.
    bool readLayers(json& list, std::vector<Layer>& layers, const Where* parent, int depth);
    bool readLayer(json& value, Layer& layer, const Where& where, int depth);
    bool readObject(json& value, Object& object, const Where& where);
    bool readTilesets(json& list);
    bool readExternalTileset(const std::string& source, Tileset& tileset, const Where& where);
    // Loads a tileset or template file the map names; its failure is the map's, at where.
    bool loadDocument(DocumentLoader& loader, const fs::path& file, DocumentLoader::Kind kind,
                      const Where& where);

    // A template file as read once per map: its object, and the tileset its tile comes from.
    struct ObjectTemplate
    {
        std::string name; // as the first instance wrote it, for messages
        Object object;
        fs::path tileset; // relative to the map's folder; empty unless the object is a tile
        std::uint32_t tilesetFirstgid = 0;
    };
    // An instance showing its template's tile, whose gid waits for the map's tilesets, which come
    // after the layers in the file.
    struct TemplateTile
    {
        // Points into a layer's m_objects; every layer and object vector is sized once before its
        // elements are read and is never resized afterwards, so the pointer still holds when
        // resolveTemplateTiles runs.
        Object* object;
        // Points into m_templates, a std::map, whose entries do not move when later templates are
        // added.
        const ObjectTemplate* source;
    };
    bool readObjectTemplate(const std::string& source, const ObjectTemplate*& result, const Where& where);
    bool readTemplateFields(json& root, ObjectTemplate& objectTemplate, const fs::path& file,
                            const Where& where);
    bool resolveTemplateTiles();
    bool findOrAddTileset(const fs::path& source, std::uint32_t& firstgid, const Where& where);
    void addSourceFile(const fs::path& file);

    // Records the problem in the shared FieldReader; callers return its result as their own.
    bool fail(ParseStatus status, const Where* where, const std::string& problem)
    {
        return m_fields.fail(status, where, problem);
    }
    std::unique_ptr<Map> finish();

    fs::path m_path;
    std::unique_ptr<Map> m_map;
    // The map's own tree: its JSON, or the JSON form of its XML.
    DocumentLoader m_document;
    // By the template file's normalised path, so that each is read once.
    std::map<fs::path, ObjectTemplate> m_templates;
    std::vector<TemplateTile> m_templateTiles;
    // These readers keep references to m_fields, m_propertyReader and m_document's tree, so each
    // must be declared above its user, as here; reordering the members would hand them unbuilt
    // objects.
    FieldReader m_fields;
    PropertyReader m_propertyReader{m_fields};
    TileDataReader m_tileDataReader{m_fields, m_document.getTree()};
    TilesetReader m_tilesetReader{m_fields, m_propertyReader};
};

MapParser::MapParser(const fs::path& path) : m_path(path), m_map(std::make_unique<Map>()), m_fields(path)
{
    // The map's own file is always the first source file, even when reading fails at once.
    m_map->m_path = path;
    m_map->m_sourceFiles.push_back(path);
}

void MapParser::addSourceFile(const fs::path& file)
{
    std::vector<fs::path>& files = m_map->m_sourceFiles;
    // A linear search keeps each path once; paths are compared as given, not normalised.
    if (std::find(files.begin(), files.end(), file) == files.end())
    {
        files.push_back(file);
    }
}

std::unique_ptr<Map> MapParser::finish()
{
    if (!m_fields.hasFailed())
    {
        return std::move(m_map);
    }
    // Half a map is worse than none: a caller that ignores the status still finds nothing to use.
    // The files read so far stay, so that a watcher also sees the fix of the file that was wrong.
    std::unique_ptr<Map> failed = makeFailedMap(m_path, m_fields.getStatus(), m_fields.takeMessage());
    failed->m_sourceFiles = std::move(m_map->m_sourceFiles);
    return failed;
}

std::unique_ptr<Map> MapParser::makeFailedMap(const fs::path& path, ParseStatus status, std::string message)
{
    auto map = std::make_unique<Map>();
    map->m_path = path;
    map->m_sourceFiles.push_back(path);
    map->m_status = status;
    map->m_statusMessage = std::move(message);
    return map;
}

std::unique_ptr<Map> MapParser::parseFile()
{
    std::string text;
    ReadFailure failure;
    // A missing or unreadable map file stops here with the reader's own status and message.
    if (!readFileText(m_path, nullptr, text, failure))
    {
        fail(failure.status, nullptr, failure.problem);
        return finish();
    }
    return parseText(text);
}

std::unique_ptr<Map> MapParser::parseText(std::string_view text)
{
    // Any exception from parsing or walking the tree becomes a status: out of memory gives
    // Unsupported, any other std::exception gives NotAMap with its text. bad_alloc is caught first
    // because it is itself a std::exception.
    try
    {
        ReadFailure failure;
        if (!m_document.parse(text, m_path, DocumentLoader::Kind::Map, failure))
        {
            fail(failure.status, nullptr, failure.problem);
        }
        else
        {
            // Set before readMap, since tile data is decoded differently when the tree came from
            // XML.
            m_tileDataReader.setFromXml(m_document.isXml());
            readMap(m_document.getRoot());
        }
    }
    catch (const std::bad_alloc&)
    {
        fail(ParseStatus::Unsupported, nullptr, "is too large to read (out of memory)");
    }
    catch (const std::exception& error)
    {
        fail(ParseStatus::NotAMap, nullptr, std::string("could not be read: ") + error.what());
    }
    return finish();
}

bool MapParser::readMap(json& root)
{
    if (!root.is_object())
    {
        return fail(ParseStatus::NotAMap, nullptr,
                    "is not a Tiled map: the file holds " + describeJson(root) + ", not a JSON object");
    }
    std::string type = "map";
    if (!m_fields.getString(root, "type", type, nullptr))
    {
        return false;
    }
    // Checked before the general test so that a tileset opened as a map gets its own, plainer
    // message.
    if (type == "tileset")
    {
        return fail(ParseStatus::NotAMap, nullptr, "is a Tiled tileset, not a map");
    }
    if (type != "map")
    {
        return fail(ParseStatus::NotAMap, nullptr,
                    "is not a Tiled map (its \"type\" is " + quotedShortText(type) + ")");
    }

    Map& map = *m_map;
    // Read for its type only: layers with chunks are read as such whatever the map says.
    bool infinite = false;
    // The four sizes are required; the || chain stops at the first field that fails.
    if (!m_fields.getCount(root, "width", map.m_size.x, nullptr, FieldReader::Required) ||
        !m_fields.getCount(root, "height", map.m_size.y, nullptr, FieldReader::Required) ||
        !m_fields.getCount(root, "tilewidth", map.m_tileSize.x, nullptr, FieldReader::Required) ||
        !m_fields.getCount(root, "tileheight", map.m_tileSize.y, nullptr, FieldReader::Required) ||
        !m_fields.getBool(root, "infinite", infinite, nullptr))
    {
        return false;
    }

    // "layers" is required while "tilesets" is optional; layers are read first, in file order.
    json* layers = findField(root, "layers");
    if (layers == nullptr)
    {
        return fail(ParseStatus::NotAMap, nullptr, "has no \"layers\"");
    }
    if (!layers->is_array())
    {
        return fail(ParseStatus::NotAMap, nullptr,
                    "\"layers\" must be an array, not " + describeJson(*layers));
    }
    if (!readLayers(*layers, map.m_layers, nullptr, 0))
    {
        return false;
    }

    json* tilesets = findField(root, "tilesets");
    if (tilesets != nullptr)
    {
        if (!tilesets->is_array())
        {
            return fail(ParseStatus::NotAMap, nullptr,
                        "\"tilesets\" must be an array, not " + describeJson(*tilesets));
        }
        if (!readTilesets(*tilesets))
        {
            return false;
        }
    }
    // Only now are the map's tilesets known, so the queued template tiles can get map gids.
    if (!resolveTemplateTiles())
    {
        return false;
    }
    return m_propertyReader.read(root, map.m_properties, nullptr);
}

bool MapParser::readLayers(json& list, std::vector<Layer>& layers, const Where* parent, int depth)
{
    // get_ref throws unless list is an array; every caller checks is_array first.
    auto& items = list.get_ref<json::array_t&>();
    // Sized before the loop so that each Where can point at the name readLayer fills in, and so
    // that no later growth moves objects that m_templateTiles points at.
    layers.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Where where{"layer", &layers[i].m_name, i, parent};
        if (!readLayer(items[i], layers[i], where, depth))
        {
            return false;
        }
    }
    return true;
}

bool MapParser::readLayer(json& value, Layer& layer, const Where& where, int depth)
{
    if (!value.is_object())
    {
        return fail(ParseStatus::NotAMap, &where, "must be a JSON object, not " + describeJson(value));
    }
    std::string type;
    // Only "type" is required; a layer without "visible" or "opacity" keeps the Layer defaults,
    // hidden and 0.
    if (!m_fields.getString(value, "name", layer.m_name, &where) ||
        !m_fields.getString(value, "type", type, &where, FieldReader::Required) ||
        !m_fields.getInt(value, "id", layer.m_id, &where) ||
        !m_fields.getBool(value, "visible", layer.m_visible, &where) ||
        !m_fields.getFloat(value, "opacity", layer.m_opacity, &where) ||
        !m_propertyReader.read(value, layer.m_properties, &where))
    {
        return false;
    }
    // An unknown type reads only the shared fields above and falls through to return true.
    layer.m_type = layerTypeFromName(type);

    switch (layer.m_type)
    {
    case LayerType::TileLayer:
        // Only tile layers get data, start and size; every other kind keeps 0 x 0 at 0,0.
        return m_tileDataReader.read(value, layer.m_data, layer.m_start, layer.m_size, where);
    case LayerType::ObjectGroup:
    {
        // An object layer without "objects" is simply empty.
        json* objects = findField(value, "objects");
        if (objects == nullptr)
        {
            return true;
        }
        if (!objects->is_array())
        {
            return fail(ParseStatus::NotAMap, &where,
                        "\"objects\" must be an array, not " + describeJson(*objects));
        }
        auto& items = objects->get_ref<json::array_t&>();
        layer.m_objects.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            Where objectWhere{"object", &layer.m_objects[i].m_name, i, &where};
            if (!readObject(items[i], layer.m_objects[i], objectWhere))
            {
                return false;
            }
        }
        return true;
    }
    case LayerType::ImageLayer:
    {
        std::string image;
        if (!m_fields.getString(value, "image", image, &where))
        {
            return false;
        }
        layer.m_image = image;
        return true;
    }
    case LayerType::Group:
    {
        json* children = findField(value, "layers");
        if (children == nullptr)
        {
            return true;
        }
        if (!children->is_array())
        {
            return fail(ParseStatus::NotAMap, &where,
                        "\"layers\" must be an array, not " + describeJson(*children));
        }
        // Top-level layers have depth 0 and a group's children have its depth plus one; for
        // example a group at depth 64 that has a "layers" array fails here.
        if (depth + 1 > MaxGroupDepth)
        {
            return fail(ParseStatus::Unsupported, &where,
                        "nests group layers more than " + std::to_string(MaxGroupDepth) + " deep");
        }
        return readLayers(*children, layer.m_layers, &where, depth + 1);
    }
    case LayerType::Undefined:
        break;
    }
    return true;
}

bool MapParser::readObject(json& value, Object& object, const Where& where)
{
    if (!value.is_object())
    {
        return fail(ParseStatus::NotAMap, &where, "must be a JSON object, not " + describeJson(value));
    }
    // An empty or absent "template" means a plain object.
    std::string templateSource;
    if (!m_fields.getString(value, "template", templateSource, &where))
    {
        return false;
    }
    const ObjectTemplate* objectTemplate = nullptr;
    if (!templateSource.empty())
    {
        if (!readObjectTemplate(templateSource, objectTemplate, where))
        {
            return false;
        }
        // An instance is its template's object with its own fields read over it; id and place are
        // always its own.
        object = objectTemplate->object;
        object.m_id = 0;
        object.m_position = {};
    }
    // Taken before the fields are read, because afterwards m_rawGid may hold either the instance's
    // gid or the template's.
    const bool hasOwnTile = findField(value, "gid") != nullptr;
    if (!m_fields.getString(value, "name", object.m_name, &where) ||
        !m_fields.getInt(value, "id", object.m_id, &where))
    {
        return false;
    }
    // Tiled 1.9 wrote an object's class as "class"; the versions before and after write "type".
    const char* typeKey = findField(value, "type") != nullptr ? "type" : "class";
    if (!m_fields.getString(value, typeKey, object.m_type, &where) ||
        !m_fields.getFloat(value, "x", object.m_position.x, &where) ||
        !m_fields.getFloat(value, "y", object.m_position.y, &where) ||
        !m_fields.getFloat(value, "width", object.m_size.x, &where) ||
        !m_fields.getFloat(value, "height", object.m_size.y, &where) ||
        !m_fields.getFloat(value, "rotation", object.m_rotation, &where) ||
        !m_fields.getBool(value, "visible", object.m_visible, &where) ||
        !m_fields.getGid(value, "gid", object.m_rawGid, &where))
    {
        return false;
    }
    // A plain object, and also a template's own object, since readTemplateFields refuses templates
    // with a "template" field.
    if (objectTemplate == nullptr)
    {
        return m_propertyReader.read(value, object.m_properties, &where);
    }
    PropertyCollection own;
    if (!m_propertyReader.read(value, own, &where))
    {
        return false;
    }
    object.m_properties = withOverrides(objectTemplate->object.m_properties, own);
    // A gid the instance writes is the map's own; the template's counts in the template's tileset.
    if (!hasOwnTile && object.m_rawGid != 0)
    {
        // Only layer objects are queued here: a template's own object never has a template, so it
        // never reaches this line.
        m_templateTiles.push_back({&object, objectTemplate});
    }
    return true;
}

bool MapParser::readTilesets(json& list)
{
    // readMap has already checked that list is an array.
    auto& items = list.get_ref<json::array_t&>();
    std::vector<Tileset>& tilesets = m_map->m_tilesets;
    tilesets.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        Tileset& tileset = tilesets[i];
        Where where{"tileset", &tileset.m_name, i, nullptr};
        json& entry = items[i];
        if (!entry.is_object())
        {
            return fail(ParseStatus::NotAMap, &where, "must be a JSON object, not " + describeJson(entry));
        }
        std::string source;
        // "firstgid" is required in each entry; "source" is optional and, when present, names an
        // external tileset file.
        if (!m_fields.getGid(entry, "firstgid", tileset.m_firstgid, &where, FieldReader::Required) ||
            !m_fields.getString(entry, "source", source, &where))
        {
            return false;
        }
        // An external tileset's name is not known until its file is read, so its messages are
        // placed by the source string instead.
        bool ok = source.empty()
                      ? m_tilesetReader.read(entry, tileset, where)
                      : readExternalTileset(source, tileset, Where{"tileset", &source, i, nullptr});
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

bool MapParser::readExternalTileset(const std::string& source, Tileset& tileset, const Where& where)
{
    tileset.m_source = source;
    // Relative to the map's folder, and listed before loading so that a missing or broken tileset
    // is still among the watched files.
    fs::path file = m_path.parent_path() / tileset.m_source;
    addSourceFile(file);

    // A local loader: the tileset's tree is dropped once the tileset is read.
    DocumentLoader loader;
    if (!loadDocument(loader, file, DocumentLoader::Kind::Tileset, where))
    {
        return false;
    }
    return m_tilesetReader.readFile(loader.getRoot(), file, tileset, where);
}

bool MapParser::loadDocument(DocumentLoader& loader, const fs::path& file, DocumentLoader::Kind kind,
                             const Where& where)
{
    ReadFailure failure;
    // fail runs only when load returns false, and its result becomes this function's result.
    return loader.load(file, kind, failure) || fail(failure.status, &where, failure.problem);
}

bool MapParser::readObjectTemplate(const std::string& source, const ObjectTemplate*& result,
                                   const Where& where)
{
    // Cached by the normalised path, so "objs/../tree.tx" and "tree.tx" from the same map share
    // one entry and one read.
    const fs::path file = m_path.parent_path() / source;
    auto found = m_templates.find(file.lexically_normal());
    if (found != m_templates.end())
    {
        result = &found->second;
        return true;
    }
    // Listed before loading so that a template that fails to read is still watched.
    addSourceFile(file);
    DocumentLoader loader;
    if (!loadDocument(loader, file, DocumentLoader::Kind::Template, where))
    {
        return false;
    }
    json& root = loader.getRoot();
    ObjectTemplate objectTemplate;
    objectTemplate.name = source;
    if (!readTemplateFields(root, objectTemplate, file, where))
    {
        return false;
    }
    // Cached only after a full read; the returned pointer stays valid while m_templates grows.
    result = &m_templates.emplace(file.lexically_normal(), std::move(objectTemplate)).first->second;
    return true;
}

bool MapParser::readTemplateFields(json& root, ObjectTemplate& objectTemplate, const fs::path& file,
                                   const Where& where)
{
    auto notATemplate = [&](const std::string& why)
    {
        return fail(ParseStatus::NotAMap, &where,
                    quotedPath(file) + " is not a Tiled object template: " + why);
    };
    if (!root.is_object())
    {
        return notATemplate("it holds " + describeJson(root) + ", not a JSON object");
    }
    json* type = findField(root, "type");
    // "type" may be missing, but if present it must be the string "template"; a non-string value
    // also fails here.
    if (type != nullptr && *type != "template")
    {
        return notATemplate("its \"type\" is " + describeJson(*type));
    }
    json* object = findField(root, "object");
    if (object == nullptr)
    {
        return notATemplate("it has no \"object\"");
    }
    if (!object->is_object())
    {
        return notATemplate("its \"object\" is " + describeJson(*object) + ", not a JSON object");
    }
    // Messages about the template's own fields name the template and then the instance that led to
    // it.
    const Where templateWhere{"template", &objectTemplate.name, 0, &where};
    // Tiled saves a template from a plain object, so a template never rests on another; refusing one
    // that does also keeps a template that names itself from being read forever.
    if (json* chained = findField(*object, "template"))
    {
        return fail(ParseStatus::NotAMap, &templateWhere,
                    "its object is an instance of the template " + describeJson(*chained) +
                        "; a template cannot be based on a template");
    }
    if (!readObject(*object, objectTemplate.object, templateWhere))
    {
        return false;
    }

    json* tileset = findField(root, "tileset");
    // A template without a tileset is fine unless its object shows a tile, which would have no
    // tileset to count in.
    if (tileset == nullptr)
    {
        if (objectTemplate.object.m_rawGid != 0)
        {
            return fail(ParseStatus::NotAMap, &templateWhere,
                        "shows a tile (\"gid\") but names no \"tileset\"");
        }
        return true;
    }
    if (!tileset->is_object())
    {
        return fail(ParseStatus::NotAMap, &templateWhere,
                    "\"tileset\" must be a JSON object, not " + describeJson(*tileset));
    }
    std::string tilesetSource;
    // Both fields are required once "tileset" is present.
    if (!m_fields.getGid(*tileset, "firstgid", objectTemplate.tilesetFirstgid, &templateWhere,
                         FieldReader::Required) ||
        !m_fields.getString(*tileset, "source", tilesetSource, &templateWhere, FieldReader::Required))
    {
        return false;
    }
    // The tileset is named relative to the template; the map's tilesets are named relative to the map.
    objectTemplate.tileset = (fs::path(objectTemplate.name).parent_path() / tilesetSource).lexically_normal();
    return true;
}

bool MapParser::resolveTemplateTiles()
{
    for (const TemplateTile& tile : m_templateTiles)
    {
        // Runs once, after the map's tilesets are read, over every instance queued by readObject.
        const ObjectTemplate& source = *tile.source;
        const Where where{"template", &source.name, 0, nullptr};
        // Only a template that names its tileset reaches here with a tile.
        std::uint32_t firstgid = 0;
        if (!findOrAddTileset(source.tileset, firstgid, where))
        {
            return false;
        }
        const std::uint32_t raw = tile.object->m_rawGid;
        // The flip bits are set aside for the range checks and put back at the end.
        const std::uint32_t gid = clearTileFlags(raw);
        if (gid < source.tilesetFirstgid)
        {
            return fail(ParseStatus::NotAMap, &where,
                        "its tile " + std::to_string(gid) + " is below its tileset's \"firstgid\" " +
                            std::to_string(source.tilesetFirstgid));
        }
        // For example, template gid 5 in a tileset with firstgid 1, placed in the map at firstgid
        // 101, maps to 5 - 1 + 101 = 105; the sum is done in 64 bits so it cannot wrap.
        const std::uint64_t mapped = std::uint64_t(gid - source.tilesetFirstgid) + firstgid;
        // The limit is the largest value left once the flip bits are cleared from an all-ones
        // 32-bit id.
        if (mapped > clearTileFlags(std::numeric_limits<std::uint32_t>::max()))
        {
            return fail(ParseStatus::Unsupported, &where,
                        "its tile would be " + std::to_string(mapped) +
                            " in the map, beyond the largest tile id, 268435455");
        }
        // The original flip bits are kept over the new id.
        tile.object->m_rawGid = (raw & TileFlagsMask) | static_cast<std::uint32_t>(mapped);
    }
    return true;
}

bool MapParser::findOrAddTileset(const fs::path& source, std::uint32_t& firstgid, const Where& where)
{
    const fs::path folder = m_path.parent_path();
    // Only external tilesets can match, compared by their normalised path relative to the map's
    // folder; embedded tilesets are skipped for matching but still count toward the next free gid.
    const fs::path wanted = (folder / source).lexically_normal();
    std::vector<Tileset>& tilesets = m_map->m_tilesets;
    std::uint64_t nextFirstgid = 1;
    for (const Tileset& tileset : tilesets)
    {
        if (!tileset.m_source.empty() && (folder / tileset.m_source).lexically_normal() == wanted)
        {
            firstgid = tileset.m_firstgid;
            return true;
        }
        // The next free gid is the largest firstgid plus tile count, with a negative count taken
        // as 0; for example tilesets at 1 with 64 tiles and at 65 with 16 give 81.
        nextFirstgid = std::max(nextFirstgid, std::uint64_t(tileset.m_firstgid) +
                                                  std::uint64_t(std::max(tileset.m_tileCount, 0)));
    }
    // A tileset only the template uses joins the map after its own, at the first free gid.
    if (nextFirstgid > clearTileFlags(std::numeric_limits<std::uint32_t>::max()))
    {
        return fail(ParseStatus::Unsupported, &where,
                    "its tileset would start at " + std::to_string(nextFirstgid) +
                        ", beyond the largest tile id, 268435455");
    }
    Tileset tileset;
    tileset.m_firstgid = static_cast<std::uint32_t>(nextFirstgid);
    const std::string name = source.generic_string();
    // readExternalTileset sets m_source to name, so a later template naming the same tileset finds
    // this one instead of adding it again; the index in the Where is the one it will take in the
    // list.
    if (!readExternalTileset(name, tileset, Where{"tileset", &name, tilesets.size(), &where}))
    {
        return false;
    }
    firstgid = tileset.m_firstgid;
    // Appended after the map's own tilesets, so the gids the file's layers use keep their meaning.
    tilesets.push_back(std::move(tileset));
    return true;
}

std::unique_ptr<Map> parseMap(const fs::path& path)
{
    try
    {
        // The outer catch also covers what happens outside parseText's own try, such as building
        // the parser.
        return MapParser(path).parseFile();
    }
    catch (...)
    {
        // Only allocation can fail this far out; report it rather than let it escape.
        return MapParser::makeFailedMap(path, ParseStatus::Unsupported,
                                        quotedPath(path) + ": is too large to read");
    }
}

std::unique_ptr<Map> parseMapFromMemory(std::string_view text, const fs::path& path)
{
    try
    {
        // The same wrapper as parseMap, but the text is parsed as given and path is used only for
        // messages and for finding external files.
        return MapParser(path).parseText(text);
    }
    catch (...)
    {
        return MapParser::makeFailedMap(path, ParseStatus::Unsupported,
                                        quotedPath(path) + ": is too large to read");
    }
}

} // namespace kestrel::tiled
