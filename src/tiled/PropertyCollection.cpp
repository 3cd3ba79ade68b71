#include "tiled/PropertyCollection.h"

#include <algorithm>
#include <utility>

namespace kestrel::tiled
{

PropertyCollection::PropertyCollection(std::vector<Property> properties)
{
    // A stable sort keeps duplicates in file order, so the last of each run is the one the file
    // wrote last.
    std::stable_sort(properties.begin(), properties.end(),
                     [](const Property& a, const Property& b) { return a.getName() < b.getName(); });
    m_properties.reserve(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
    {
        bool isLastOfItsName =
            i + 1 == properties.size() || properties[i + 1].getName() != properties[i].getName();
        if (isLastOfItsName)
        {
            m_properties.push_back(std::move(properties[i]));
        }
    }
}

const Property* PropertyCollection::getProperty(std::string_view name) const
{
    auto found = std::lower_bound(m_properties.begin(), m_properties.end(), name,
                                  [](const Property& property, std::string_view key)
                                  { return std::string_view(property.getName()) < key; });
    if (found == m_properties.end() || found->getName() != name)
    {
        return nullptr;
    }
    return &*found;
}

} // namespace kestrel::tiled
