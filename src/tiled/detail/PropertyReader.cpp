/*
 * Turns a JSON owner's "properties" field into a PropertyCollection of typed Property values. read
 * accepts two shapes: the array of name/type/value objects, or the older name-to-value object with
 * its types in "propertytypes". It hands each entry to makeProperty, which takes the type from its
 * name or otherwise from the value's JSON kind, then checks that the value fits and converts it.
 * Errors are reported through the shared FieldReader with a Where naming the property, and the
 * first error stops the read.
 */
#include "tiled/detail/PropertyReader.h"

#include "tiled/detail/JsonValue.h"

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace kestrel::tiled
{

using nlohmann::json;

namespace
{

// Undefined for a missing or unknown type name: the value's JSON type then decides.
PropertyType propertyTypeFromName(const std::string& name)
{
    // An unknown or empty name matches none of these and falls through to Undefined.
    static const std::pair<const char*, PropertyType> Names[] = {
        {"int", PropertyType::Int},       {"float", PropertyType::Float}, {"bool", PropertyType::Bool},
        {"string", PropertyType::String}, {"color", PropertyType::Color}, {"file", PropertyType::File},
        {"object", PropertyType::Object}, {"class", PropertyType::Class},
    };
    for (const auto& [typeName, type] : Names)
    {
        if (name == typeName)
        {
            return type;
        }
    }
    return PropertyType::Undefined;
}

PropertyType propertyTypeFromValue(const json* value)
{
    // A missing value counts as a string, so it becomes an empty string.
    if (value == nullptr || value->is_string())
    {
        return PropertyType::String;
    }
    if (value->is_boolean())
    {
        return PropertyType::Bool;
    }
    // nlohmann treats unsigned numbers as integers too, so they also become Int.
    if (value->is_number_integer())
    {
        return PropertyType::Int;
    }
    if (value->is_number_float())
    {
        return PropertyType::Float;
    }
    // Arrays and objects get Undefined and are stored without a value.
    return PropertyType::Undefined;
}

} // namespace

bool PropertyReader::read(json& owner, PropertyCollection& properties, const Where* where)
{
    json* list = findField(owner, "properties");
    if (list == nullptr)
    {
        // properties is left untouched when the field is absent.
        return true;
    }
    std::vector<Property> collected;
    if (list->is_array())
    {
        auto& items = list->get_ref<json::array_t&>();
        // Every slot exists up front, so collected[i] lines up with item i.
        collected.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            std::string name;
            // getString fills name below; the Where holds its address, so messages raised after
            // that can use the property's name.
            Where propertyWhere{"property", &name, i, where};
            json& item = items[i];
            if (!item.is_object())
            {
                return m_fields.fail(ParseStatus::NotAMap, &propertyWhere,
                                     "must be a JSON object, not " + describeJson(item));
            }
            std::string typeName;
            if (!m_fields.getString(item, "name", name, &propertyWhere) ||
                !m_fields.getString(item, "type", typeName, &propertyWhere) ||
                !makeProperty(name, typeName, findField(item, "value"), collected[i], propertyWhere))
            {
                return false;
            }
        }
    }
    else if (list->is_object())
    {
        // Tiled before 1.2 wrote name -> value, with the type names in a "propertytypes" object beside it.
        json* types = findField(owner, "propertytypes");
        if (types != nullptr && !types->is_object())
        {
            return m_fields.fail(ParseStatus::NotAMap, where,
                                 "\"propertytypes\" must be an object, not " + describeJson(*types));
        }
        auto& members = list->get_ref<json::object_t&>();
        collected.reserve(members.size());
        std::size_t i = 0;
        for (auto& [memberName, value] : members)
        {
            std::string name = memberName;
            // i counts members in the object's iteration order, only for the Where.
            Where propertyWhere{"property", &name, i++, where};
            std::string typeName;
            // Without a "propertytypes" object, typeName stays empty and the value's own kind
            // decides the type.
            if (types != nullptr && !m_fields.getString(*types, memberName.c_str(), typeName, &propertyWhere))
            {
                return false;
            }
            collected.emplace_back();
            if (!makeProperty(name, typeName, &value, collected.back(), propertyWhere))
            {
                return false;
            }
        }
    }
    else
    {
        return m_fields.fail(ParseStatus::NotAMap, where,
                             "\"properties\" must be an array, not " + describeJson(*list));
    }
    // Only a fully read list replaces properties; every failure above returns before this line.
    properties = PropertyCollection(std::move(collected));
    return true;
}

bool PropertyReader::makeProperty(std::string& name, const std::string& typeName, json* value,
                                  Property& property, const Where& where)
{
    PropertyType type = propertyTypeFromName(typeName);
    if (type == PropertyType::Undefined)
    {
        // Like Tiled: no type (or one it does not know) means the value's own kind decides.
        type = propertyTypeFromValue(value);
    }

    // Called only where value is not null, since the message describes *value.
    auto wrongValue = [&](const char* expected)
    {
        return m_fields.fail(ParseStatus::NotAMap, &where,
                             std::string("a property of type \"") + toString(type) + "\" needs " + expected +
                                 " as its value, not " + describeJson(*value));
    };

    std::any result;
    switch (type)
    {
    case PropertyType::Int:
    case PropertyType::Object:
    {
        std::int64_t whole = 0;
        if (value != nullptr)
        {
            if (!value->is_number())
            {
                return wrongValue("a number");
            }
            if (value->is_number_float())
            {
                // Tiled itself reads 7.9 in an int property as 8.
                double rounded = std::round(value->get<double>());
                // Written as a negated test so that NaN fails too. 2^31 passes this test but is
                // rejected by the int range check below.
                if (!(std::fabs(rounded) <= 2147483648.0))
                {
                    return wrongValue("a whole number that fits an int");
                }
                whole = static_cast<std::int64_t>(rounded);
            }
            else
            {
                // An unsigned value beyond int64 becomes int64 max here and so fails the range
                // check; 3000000000 fails that check too, being above int max.
                whole = wholeNumber(*value).value_or(std::numeric_limits<std::int64_t>::max());
            }
            if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            {
                return wrongValue("a whole number that fits an int");
            }
        }
        // A missing value gives 0.
        result = static_cast<int>(whole);
        break;
    }
    case PropertyType::Float:
    {
        double number = 0.0;
        if (value != nullptr)
        {
            if (!value->is_number())
            {
                return wrongValue("a number");
            }
            number = value->get<double>();
            // A finite double such as 1e39 is beyond the float range and is refused; smaller
            // values may lose precision in the cast.
            if (std::fabs(number) > std::numeric_limits<float>::max())
            {
                return wrongValue("a number that fits a float");
            }
        }
        result = static_cast<float>(number);
        break;
    }
    case PropertyType::Bool:
        if (value != nullptr && !value->is_boolean())
        {
            return wrongValue("true or false");
        }
        // A missing value gives false.
        result = value != nullptr && value->get<bool>();
        break;
    case PropertyType::String:
    case PropertyType::Color:
    case PropertyType::File:
        if (value == nullptr)
        {
            result = std::string();
            break;
        }
        if (!value->is_string())
        {
            return wrongValue("a string");
        }
        // The string is moved out of the tree, leaving the tree's copy moved-from.
        result = std::move(value->get_ref<std::string&>());
        break;
    // A class property keeps an empty result, although an object value is still checked.
    case PropertyType::Class:
        if (value != nullptr && !value->is_object())
        {
            return wrongValue("an object");
        }
        // A class value lists only the members that differ from the class's defaults, which live in
        // the Tiled project, not in the map; without them the value means nothing here.
        break;
    case PropertyType::Undefined:
        break;
    }
    // name is moved as well, so the caller's string is consumed.
    property = Property(std::move(name), type, std::move(result));
    return true;
}

} // namespace kestrel::tiled
