#pragma once

#include "tiled/Property.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace kestrel::tiled
{

// The custom properties of a map, layer, tileset or object: one property per name (of several with
// the same name the last one in the file wins), handed out sorted by name in byte order, so "B"
// comes before "a".
class PropertyCollection
{
public:
    PropertyCollection() = default;
    explicit PropertyCollection(std::vector<Property> properties);

    const std::vector<Property>& get() const { return m_properties; }
    const Property* getProperty(std::string_view name) const;
    bool hasProperty(std::string_view name) const { return getProperty(name) != nullptr; }

    std::size_t size() const { return m_properties.size(); }
    bool empty() const { return m_properties.empty(); }
    std::vector<Property>::const_iterator begin() const { return m_properties.begin(); }
    std::vector<Property>::const_iterator end() const { return m_properties.end(); }

private:
    std::vector<Property> m_properties;
};

} // namespace kestrel::tiled
