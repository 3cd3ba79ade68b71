#pragma once

#include <any>
#include <string>

namespace kestrel::tiled
{

// The Tiled type of a custom property. Undefined: a type this reader does not know, with no value.
enum class PropertyType
{
    Undefined,
    Int,
    Float,
    Bool,
    String,
    Color,
    File,
    Object,
    Class,
};

// The type's name as Tiled writes it ("int", "float", ...; "" for Undefined).
const char* toString(PropertyType type);

// One custom property. The value's C++ type follows the Tiled type: int for "int" and "object" (the
// object id), float for "float", bool for "bool", std::string for "string", "file" and "color"
// ("#AARRGGBB" as written). "class" and unknown types hold an empty std::any.
class Property
{
public:
    Property() = default;
    Property(std::string name, PropertyType type, std::any value);

    const std::string& getName() const { return m_name; }
    PropertyType getType() const { return m_type; }
    const std::any& getValue() const { return m_value; }

    // The value if it holds exactly a T, else nullptr; never throws.
    template<typename T>
    const T* getValueIf() const
    {
        return std::any_cast<T>(&m_value);
    }

private:
    std::string m_name;
    PropertyType m_type = PropertyType::Undefined;
    std::any m_value;
};

} // namespace kestrel::tiled
