#pragma once

#include "gui/Widget.h"

namespace kestrel::gui
{

// A widget of a type the form files know but the game never draws (ProgressBar, Tabs, ...). It
// keeps what every widget has (name, place, size, visibility, user data) so that lookups and
// showing or hiding still work, draws nothing and lets the mouse through. Its renderer keys are
// accepted unread.
class InertWidget : public Widget
{
public:
    explicit InertWidget(std::string type);

    bool isMouseOnWidget(sf::Vector2f point) const override;
    bool setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                             std::string& error) override;
    bool setRendererSection(const FormNode& section, LoadContext& context, std::string& error) override;
};

} // namespace kestrel::gui
