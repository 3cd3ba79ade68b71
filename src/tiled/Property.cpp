/*
 * Gives each property type the name Tiled writes for it, and builds a Property by moving its name
 * and value into place.
 */
#include "tiled/Property.h"

#include <utility>

namespace kestrel::tiled
{

const char* toString(PropertyType type)
{
    switch (type)
    {
    case PropertyType::Undefined:
        return "";
    case PropertyType::Int:
        return "int";
    case PropertyType::Float:
        return "float";
    case PropertyType::Bool:
        return "bool";
    case PropertyType::String:
        return "string";
    case PropertyType::Color:
        return "color";
    case PropertyType::File:
        return "file";
    case PropertyType::Object:
        return "object";
    case PropertyType::Class:
        return "class";
    }
    // Reached only for a value cast into the enum that matches no enumerator; it gets the same
    // empty name as Undefined.
    return "";
}

Property::Property(std::string name, PropertyType type, std::any value)
    : m_name(std::move(name))
    , m_type(type)
    , m_value(std::move(value))
{
}

} // namespace kestrel::tiled
