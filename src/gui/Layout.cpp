/*
 * Turns layout text into a tree of Expression nodes with a recursive-descent parser. A tree
 * without percentages or references is folded into a plain number when it is parsed; any other
 * tree is kept and evaluated against a widget each time its value is asked for. References point
 * to the widget itself, to its parent or to a widget found by name through findLayoutReference,
 * and read a position, an edge or a size from it. All layouts share one stack of evaluations in
 * progress, which Layout::evaluate uses to turn cycles and runaway nesting into 0. Layout2d::parse
 * splits an "(x, y)" pair and hands each half to Layout::parse.
 */
#include "gui/Layout.h"

#include "gui/Container.h"
#include "gui/ValueParser.h"
#include "gui/Widget.h"
#include "gui/detail/Whitespace.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kestrel::gui
{

// A node of a parsed layout. Binary kinds use both children, Negate uses only left, and Number,
// Percent and Reference are leaves.
struct Layout::Expression
{
    enum class Kind
    {
        Number,
        Percent,
        Add,
        Subtract,
        Multiply,
        Divide,
        Negate,
        Min,
        Max,
        Reference
    };

    Kind kind = Kind::Number;
    // For Percent this is already a fraction: "50%" is stored as 0.5.
    float value = 0;
    std::shared_ptr<const Expression> left;
    std::shared_ptr<const Expression> right;
    std::string who;  // empty: the widget itself; "&" or "parent": its parent; else a widget name
    std::string what; // lower case: x, y, left, top, w, h, iw, ih, right, bottom, size, pos, ...
};

namespace
{

using Expression = Layout::Expression;
using ExpressionPtr = std::shared_ptr<const Expression>;

// The layouts being worked out right now, innermost last. Layouts may refer to each other; one
// that is met again while it is being worked out is part of a cycle and counts as 0.
std::vector<const Layout*> evaluating;
// Once this many evaluations are nested through references from one layout to another, any further
// one yields 0 instead of going deeper.
constexpr std::size_t MaxEvaluationDepth = 256;

// Characters that end a word or a number. '%' and '.' are not among them, so they stay inside a
// word.
bool isOperatorChar(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')' || c == ',';
}

// Recursive descent over one expression; any fault makes parse() give up (the caller then
// counts the whole expression as 0).
class ExpressionParser
{
public:
    explicit ExpressionParser(std::string_view text) : m_text(text) {}

    // The whole text must be used up. In "10 20" the sum stops after 10, text remains, and the
    // result is null.
    ExpressionPtr parse()
    {
        ExpressionPtr result = parseSum();
        skipSpaces();
        if (!result || m_pos != m_text.size())
        {
            return nullptr;
        }
        return result;
    }

private:
    static ExpressionPtr make(Expression::Kind kind, ExpressionPtr left, ExpressionPtr right)
    {
        auto node = std::make_shared<Expression>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    void skipSpaces()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
        {
            ++m_pos;
        }
    }

    bool accept(char c)
    {
        skipSpaces();
        if (m_pos < m_text.size() && m_text[m_pos] == c)
        {
            ++m_pos;
            return true;
        }
        return false;
    }

    ExpressionPtr parseSum()
    {
        return parseChain(&ExpressionParser::parseProduct, '+', Expression::Kind::Add, '-',
                          Expression::Kind::Subtract);
    }

    ExpressionPtr parseProduct()
    {
        return parseChain(&ExpressionParser::parseUnary, '*', Expression::Kind::Multiply, '/',
                          Expression::Kind::Divide);
    }

    // Operands joined left to right by the two operators of one precedence: "a - b + c" is (a - b) + c.
    ExpressionPtr parseChain(ExpressionPtr (ExpressionParser::*parseOperand)(), char firstOperator,
                             Expression::Kind firstKind, char secondOperator, Expression::Kind secondKind)
    {
        // A missing right operand after an operator fails the whole chain, so "5 +" gives null
        // rather than 5.
        ExpressionPtr left = (this->*parseOperand)();
        while (left)
        {
            const bool first = accept(firstOperator);
            if (!first && !accept(secondOperator))
            {
                break;
            }
            left = make(first ? firstKind : secondKind, left, (this->*parseOperand)());
            if (!left->right)
            {
                return nullptr;
            }
        }
        return left;
    }

    ExpressionPtr parseUnary()
    {
        // Unary minus binds tighter than '*' and '/': "-a * b" is (-a) * b, and "--5" nests two
        // Negate nodes.
        if (accept('-'))
        {
            ExpressionPtr operand = parseUnary();
            return operand ? make(Expression::Kind::Negate, operand, nullptr) : nullptr;
        }
        return parsePrimary();
    }

    ExpressionPtr parsePrimary()
    {
        skipSpaces();
        if (m_pos >= m_text.size())
        {
            return nullptr;
        }
        if (accept('('))
        {
            ExpressionPtr inner = parseSum();
            return inner && accept(')') ? inner : nullptr;
        }

        const char c = m_text[m_pos];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.')
        {
            return parseNumber();
        }
        // An operator where an operand is due, as in "* 3" or "()", is a fault.
        if (isOperatorChar(c))
        {
            return nullptr;
        }

        // A word runs up to a space or an operator character, so "parent.w", "50x" and "#" are
        // each read as one word here.
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && !isOperatorChar(m_text[m_pos]))
        {
            ++m_pos;
        }
        const std::string_view word = m_text.substr(start, m_pos - start);

        const bool isMin = ValueParser::equalsIgnoreCase(word, "min");
        const bool isMax = ValueParser::equalsIgnoreCase(word, "max");
        // Min and max must be followed by "(a, b)"; a bare "min" fails rather than becoming a
        // reference.
        if (isMin || isMax)
        {
            if (!accept('('))
            {
                return nullptr;
            }
            ExpressionPtr first = parseSum();
            if (!first || !accept(','))
            {
                return nullptr;
            }
            ExpressionPtr second = parseSum();
            if (!second || !accept(')'))
            {
                return nullptr;
            }
            return make(isMin ? Expression::Kind::Min : Expression::Kind::Max, first, second);
        }

        auto node = std::make_shared<Expression>();
        node->kind = Expression::Kind::Reference;
        // The text is split at the last dot, so "panel.inner.w" names the widget "panel.inner" and
        // asks for "w". The name keeps its case and the property is lowered, so "Button.Width"
        // reads "width".
        const std::size_t dot = word.rfind('.');
        if (dot == std::string_view::npos)
        {
            // With no dot, the property is read from the widget itself.
            node->what = ValueParser::toLower(word);
        }
        else
        {
            node->who = std::string(word.substr(0, dot));
            node->what = ValueParser::toLower(word.substr(dot + 1));
        }
        return node;
    }

    ExpressionPtr parseNumber()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() &&
               (std::isdigit(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '.'))
        {
            ++m_pos;
        }
        auto node = std::make_shared<Expression>();
        node->value = ValueParser::toFloat(m_text.substr(start, m_pos - start));
        // "50%" becomes a Percent node of 0.5, a fraction of the parent's inner size.
        if (m_pos < m_text.size() && m_text[m_pos] == '%')
        {
            ++m_pos;
            node->kind = Expression::Kind::Percent;
            node->value /= 100.f;
        }
        // "20px" and the like are not numbers.
        if (m_pos < m_text.size() && !isSpace(m_text[m_pos]) && !isOperatorChar(m_text[m_pos]))
        {
            return nullptr;
        }
        return node;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// True when evaluating needs no widget. Missing children count as constant; Percent and Reference
// nodes do not.
bool isConstantExpression(const Expression* node)
{
    if (!node)
    {
        return true;
    }
    if (node->kind == Expression::Kind::Percent || node->kind == Expression::Kind::Reference)
    {
        return false;
    }
    return isConstantExpression(node->left.get()) && isConstantExpression(node->right.get());
}

float axisValue(sf::Vector2f vector, Axis axis)
{
    return axis == Axis::X ? vector.x : vector.y;
}

// Only what is asked for is worked out: a position may refer to its own widget's width.
float referenceValue(const Widget& target, const std::string& what, Axis axis)
{
    // The origin is a fraction of the size: at x 100 with origin 0.5 and width 40, left is 80 and
    // right is 120.
    auto left = [&target]()
    {
        return target.getPosition().x - target.getOrigin().x * target.getSize().x;
    };
    auto top = [&target]()
    {
        return target.getPosition().y - target.getOrigin().y * target.getSize().y;
    };

    if (what == "x")
        return target.getPosition().x;
    if (what == "y")
        return target.getPosition().y;
    if (what == "left")
        return left();
    if (what == "top")
        return top();
    if (what == "w" || what == "width")
        return target.getSize().x;
    if (what == "h" || what == "height")
        return target.getSize().y;
    if (what == "iw" || what == "innerwidth")
        return target.getInnerSize().x;
    if (what == "ih" || what == "innerheight")
        return target.getInnerSize().y;
    if (what == "right")
        return left() + target.getSize().x;
    if (what == "bottom")
        return top() + target.getSize().y;
    // These three take the component of the axis being asked for, so "size" in an x layout is the
    // width.
    if (what == "size")
        return axisValue(target.getSize(), axis);
    if (what == "innersize")
        return axisValue(target.getInnerSize(), axis);
    if (what == "pos" || what == "position")
        return axisValue(target.getPosition(), axis);
    // Unknown property names read as 0.
    return 0;
}

float evaluateExpression(const Expression& node, const Widget* widget, Axis axis)
{
    switch (node.kind)
    {
    case Expression::Kind::Number:
        return node.value;
    case Expression::Kind::Percent:
    {
        // With no widget or no parent, a percentage is 0. "50% - 150" in a parent 800 wide gives
        // 0.5 * 800 - 150 = 250.
        const Widget* parent = widget ? widget->getParent() : nullptr;
        return parent ? node.value * axisValue(parent->getInnerSize(), axis) : 0.f;
    }
    case Expression::Kind::Add:
        return evaluateExpression(*node.left, widget, axis) + evaluateExpression(*node.right, widget, axis);
    case Expression::Kind::Subtract:
        return evaluateExpression(*node.left, widget, axis) - evaluateExpression(*node.right, widget, axis);
    case Expression::Kind::Multiply:
        return evaluateExpression(*node.left, widget, axis) * evaluateExpression(*node.right, widget, axis);
    case Expression::Kind::Divide:
    {
        // The right side is worked out first. Dividing by 0 yields 0, and the left side is then
        // not evaluated at all.
        const float divisor = evaluateExpression(*node.right, widget, axis);
        return divisor == 0 ? 0.f : evaluateExpression(*node.left, widget, axis) / divisor;
    }
    case Expression::Kind::Negate:
        return -evaluateExpression(*node.left, widget, axis);
    case Expression::Kind::Min:
        return std::min(evaluateExpression(*node.left, widget, axis),
                        evaluateExpression(*node.right, widget, axis));
    case Expression::Kind::Max:
        return std::max(evaluateExpression(*node.left, widget, axis),
                        evaluateExpression(*node.right, widget, axis));
    case Expression::Kind::Reference:
    {
        const Widget* target = nullptr;
        // Without a widget, which happens only while folding constants, a reference reads 0.
        if (!widget)
        {
            target = nullptr;
        }
        else if (node.who.empty())
        {
            target = widget;
        }
        else if (node.who == "&" || ValueParser::equalsIgnoreCase(node.who, "parent"))
        {
            // "&" must match exactly; "parent" matches in any case.
            target = widget->getParent();
        }
        else
        {
            // A name the widget cannot resolve gives a null target, and so 0.
            target = widget->findLayoutReference(node.who);
        }
        return target ? referenceValue(*target, node.what, axis) : 0.f;
    }
    }
    // Reached only for a kind outside the enumeration.
    return 0;
}

// Drops one pair of surrounding double quotes and trims inside them, so a quoted " 50% " becomes
// 50%.
std::string_view stripQuotes(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    {
        return ValueParser::trim(text.substr(1, text.size() - 2));
    }
    return text;
}

} // namespace

Layout::Layout(float constant) : m_constant(constant) {}

bool Layout::parse(std::string_view text, Layout& layout, std::string& error)
{
    // Only a ')' that comes before its '(' is caught here. An unclosed '(' passes this check, the
    // parser then fails, and the layout is left at 0.
    int depth = 0;
    for (char c : text)
    {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth < 0)
        {
            // This return comes before the reset below, so on failure the layout keeps its former
            // value.
            error = "Failed to parse layout '" + std::string(text) + "'. Brackets didn't match.";
            return false;
        }
    }

    // The layout is reset first, so text the parser rejects leaves a constant 0 and still reports
    // success.
    layout = Layout(0.f);
    ExpressionPtr expression = ExpressionParser(text).parse();
    if (!expression)
    {
        return true;
    }
    if (isConstantExpression(expression.get()))
    {
        // A constant is folded once, with no widget: "2 * (3 + 4)" is stored as the constant 14,
        // and isConstant() then holds.
        layout.m_constant = evaluateExpression(*expression, nullptr, Axis::X);
        return true;
    }
    layout.m_expression = std::move(expression);
    return true;
}

float Layout::evaluate(const Widget& widget, Axis axis) const
{
    // Constants skip the cycle stack entirely.
    if (!m_expression)
    {
        return m_constant;
    }
    // A layout already on the stack is being worked out further out, so a chain of references led
    // back to it. It reads 0 here, and the outer evaluation carries on using that 0.
    if (evaluating.size() >= MaxEvaluationDepth ||
        std::find(evaluating.begin(), evaluating.end(), this) != evaluating.end())
    {
        return 0;
    }
    // Pushed and popped around the whole evaluation, so nested layouts reached through references
    // see this one as in progress.
    evaluating.push_back(this);
    const float result = evaluateExpression(*m_expression, &widget, axis);
    evaluating.pop_back();
    return result;
}

bool Layout2d::parse(std::string_view text, Layout2d& layout, std::string& error)
{
    std::string_view inside = ValueParser::trim(text);

    // Drop outer brackets only when they enclose the whole pair: "(a) * 2, b" keeps its own.
    if (inside.size() >= 2 && (inside.front() == '(' || inside.front() == '{'))
    {
        // Only the kind of bracket that opens the text is counted when looking for its match.
        const char open = inside.front();
        const char close = open == '(' ? ')' : '}';
        int depth = 0;
        std::size_t match = std::string_view::npos;
        for (std::size_t i = 0; i < inside.size(); ++i)
        {
            depth += inside[i] == open ? 1 : inside[i] == close ? -1 : 0;
            if (depth == 0)
            {
                match = i;
                break;
            }
        }
        // The brackets are stripped only when the opening bracket's match is the last character:
        // "{10, 20}" loses its braces, but "(a) * 2, b" keeps them.
        if (match == inside.size() - 1)
        {
            inside = ValueParser::trim(inside.substr(1, inside.size() - 2));
        }
    }

    // Only round brackets count toward depth here, and the last comma at depth 0 wins. "min(a, b),
    // c" splits before c. "1, 2, 3" gives "1, 2" for x, which fails to parse and reads 0, and
    // gives 3 for y.
    std::size_t comma = std::string_view::npos;
    int depth = 0;
    for (std::size_t i = 0; i < inside.size(); ++i)
    {
        depth += inside[i] == '(' ? 1 : inside[i] == ')' ? -1 : 0;
        if (inside[i] == ',' && depth == 0)
        {
            comma = i;
        }
    }
    if (comma == std::string_view::npos)
    {
        error = "Failed to parse layout '" + std::string(text) + "'. Expected two values: (x, y).";
        return false;
    }

    const std::string_view first = stripQuotes(ValueParser::trim(inside.substr(0, comma)));
    const std::string_view second = stripQuotes(ValueParser::trim(inside.substr(comma + 1)));
    // If parsing x fails, y is not parsed and keeps its former value.
    return Layout::parse(first, layout.x, error) && Layout::parse(second, layout.y, error);
}

} // namespace kestrel::gui
