#pragma once

#include <map>
#include <string>
#include <vector>

namespace kestrel::gui
{

// One value of a form file as written, before any conversion (quotes and escapes kept, white
// space outside quotes collapsed), with the line of its key.
struct FormValue
{
    std::string text;
    int line = 0;
};

// One section of a form file: "Name { Key = value; ... Child { ... } }". The whole file is the
// unnamed root section. Keys keep the last value given; child sections keep file order.
struct FormNode
{
    std::string name;
    int line = 0;
    std::map<std::string, FormValue> properties;
    std::vector<FormNode> children;

    const FormValue* findProperty(const std::string& key) const
    {
        const auto it = properties.find(key);
        return it == properties.end() ? nullptr : &it->second;
    }
};

} // namespace kestrel::gui
