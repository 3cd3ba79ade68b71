#pragma once

#include "gui/ValueParser.h"
#include "gui/detail/FormNode.h"

#include <algorithm>
#include <optional>
#include <string>

namespace kestrel::gui
{

// The form keys that edit boxes and text areas share: Text, DefaultText, TextSize,
// MaximumCharacters and ReadOnly, each set through the box's own setter. Nothing when the key is
// none of these; else whether its value could be read.
template<typename TextBox>
std::optional<bool> readTextBoxKey(TextBox& box, const std::string& key, const FormValue& value,
                                   std::string& error)
{
    if (key == "Text")
        box.setText(ValueParser::parseString(value.text));
    else if (key == "DefaultText")
        box.setDefaultText(ValueParser::parseString(value.text));
    else if (key == "TextSize")
        box.setTextSize(static_cast<unsigned int>(std::max(0, ValueParser::toInt(value.text))));
    else if (key == "MaximumCharacters")
        box.setMaximumCharacters(static_cast<std::size_t>(std::max(0, ValueParser::toInt(value.text))));
    else if (key == "ReadOnly")
    {
        bool readOnly = box.isReadOnly();
        if (!ValueParser::parseBool(value.text, readOnly, error))
        {
            return false;
        }
        box.setReadOnly(readOnly);
    }
    else
        return std::nullopt;
    return true;
}

} // namespace kestrel::gui
