#pragma once

#include "gui/Container.h"

namespace kestrel::gui
{

// A container of a type the form files know but the game never draws (ChildWindow,
// ScrollablePanel, ...): drawn as nothing, with its renderer keys accepted unread. Its children
// are real widgets and are drawn.
class InertContainer : public Container
{
public:
    explicit InertContainer(std::string type);

    bool setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                             std::string& error) override;
    bool setRendererSection(const FormNode& section, LoadContext& context, std::string& error) override;
};

} // namespace kestrel::gui
