#pragma once

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel::gui
{

class Widget;

enum class Axis
{
    X,
    Y
};

// One coordinate of a widget's position or size: a number, or an expression such as
// "50% - 150", "&.h - 300" or "(sibling.right + 10)" that is worked out whenever it is asked
// for, so it follows the widgets it refers to.
class Layout
{
public:
    Layout() = default;
    Layout(float constant);

    // False only for a ')' without its '('. Other faults (unknown words, an unclosed '(') make the
    // whole expression count as 0, as the form files' own tools do.
    static bool parse(std::string_view text, Layout& layout, std::string& error);

    bool isConstant() const { return m_expression == nullptr; }
    float evaluate(const Widget& widget, Axis axis) const;

    struct Expression;

private:
    std::shared_ptr<const Expression> m_expression;
    float m_constant = 0;
};

// A layout pair "(x, y)" as Position and Size give it.
struct Layout2d
{
    Layout x;
    Layout y;

    Layout2d() = default;
    Layout2d(float constantX, float constantY) : x(constantX), y(constantY) {}
    Layout2d(sf::Vector2f constant) : x(constant.x), y(constant.y) {}

    // The pair is split at its last comma outside brackets; each half is one Layout.
    static bool parse(std::string_view text, Layout2d& layout, std::string& error);

    bool isConstant() const { return x.isConstant() && y.isConstant(); }
    sf::Vector2f evaluate(const Widget& widget) const
    {
        return {x.evaluate(widget, Axis::X), y.evaluate(widget, Axis::Y)};
    }
};

} // namespace kestrel::gui
