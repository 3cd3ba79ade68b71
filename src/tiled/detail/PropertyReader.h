#pragma once

#include "tiled/PropertyCollection.h"
#include "tiled/detail/FieldReader.h"
#include "tiled/detail/Where.h"

#include <nlohmann/json.hpp>
#include <string>

namespace kestrel::tiled
{

// Reads the custom properties of a map, layer, tileset, tile or object: the array of {"name", "type",
// "value"} objects Tiled writes (XML files' properties come in the same shape, see XmlProperties), or
// the name -> value object of Tiled before 1.2. A value must fit its type; without a type, the value's
// own kind decides, as in Tiled. Values are moved out of the tree.
class PropertyReader
{
public:
    explicit PropertyReader(FieldReader& fields) : m_fields(fields) {}

    // Reads owner's "properties" into properties; leaves them as they were when there are none.
    bool read(nlohmann::json& owner, PropertyCollection& properties, const Where* where);

private:
    // Moves name into property once the value is known to fit its type; value may be null.
    bool makeProperty(std::string& name, const std::string& typeName, nlohmann::json* value,
                      Property& property, const Where& where);

    FieldReader& m_fields;
};

} // namespace kestrel::tiled
