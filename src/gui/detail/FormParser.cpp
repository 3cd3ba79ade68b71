#include "gui/detail/FormParser.h"

#include "gui/detail/Whitespace.h"

#include <algorithm>

namespace kestrel::gui
{

namespace
{

// Deeper nesting than any real form; the limit keeps a hostile file from exhausting the stack.
constexpr int MaxDepth = 200;

bool endsName(char c)
{
    return isSpace(c) || c == '=' || c == ';' || c == '{' || c == '}';
}

std::string describe(char c)
{
    return std::string("'") + c + "'";
}

} // namespace

FormParseResult FormParser::parse(std::string_view text)
{
    FormParser parser(text);
    FormParseResult result;
    result.success = parser.parseFile(result.root);
    if (!result.success)
    {
        result.root = FormNode{};
        result.error = parser.m_error;
        result.errorLine = parser.m_errorLine;
    }
    return result;
}

FormParser::FormParser(std::string_view text) : m_text(text) {}

bool FormParser::parseFile(FormNode& root)
{
    root.line = 1;
    while (true)
    {
        if (!skipWhiteSpaceAndComments())
        {
            return false;
        }
        if (atEnd())
        {
            return true;
        }

        const char c = peek();
        if (c == ';' || c == '}' || c == '=')
        {
            return fail("Expected section name, found " + describe(c) + " instead.");
        }
        if (!parseEntry(root, 0, "Unexpected EOF while parsing."))
        {
            return false;
        }
    }
}

// Reads the entries of a section whose '{' has been consumed, up to and including its '}' and
// an optional ';' after it.
bool FormParser::parseSectionBody(FormNode& section, int depth)
{
    if (depth > MaxDepth)
    {
        return fail("Sections are nested too deeply.");
    }

    while (true)
    {
        if (!skipWhiteSpaceAndComments())
        {
            return false;
        }
        if (atEnd())
        {
            return failAtEnd("Found EOF while reading section.");
        }

        const char c = peek();
        if (c == '}')
        {
            ++m_pos;
            const std::size_t afterBrace = m_pos;
            if (!skipWhiteSpaceAndComments())
            {
                return false;
            }
            if (!atEnd() && peek() == ';')
            {
                ++m_pos;
            }
            else
            {
                m_pos = afterBrace;
            }
            return true;
        }
        if (c == ';' || c == '=')
        {
            return fail("Expected property or nested section name, found " + describe(c) + " instead.");
        }
        if (!parseEntry(section, depth, "Found EOF while trying to read property or nested section name."))
        {
            return false;
        }
    }
}

// "Name { ... }" or "Name = ..." in a section at the given depth (0 for the file itself).
bool FormParser::parseEntry(FormNode& section, int depth, const char* endOfTextMessage)
{
    const int nameLine = lineAt(m_pos);
    std::string name;
    if (!readName(name) || !skipWhiteSpaceAndComments())
    {
        return false;
    }
    if (atEnd())
    {
        return failAtEnd(endOfTextMessage);
    }

    if (peek() == '{')
    {
        return parseNestedSection(section, name, nameLine, depth + 1);
    }
    if (peek() == '=')
    {
        ++m_pos;
        // A value at the top of the file counts as one level deep, as one inside a section does.
        return parseAssignment(section, name, nameLine, std::max(depth, 1));
    }
    return fail("Expected '{' or '=', found " + describe(peek()) + " instead.");
}

// After "Key =": either a nested section named by the key or a value up to ';' or '}'.
bool FormParser::parseAssignment(FormNode& section, const std::string& key, int keyLine, int depth)
{
    if (!skipWhiteSpaceAndComments())
    {
        return false;
    }
    if (atEnd())
    {
        return failAtEnd("Found EOF while trying to read a value.");
    }

    if (peek() == '{')
    {
        return parseNestedSection(section, key, keyLine, depth + 1);
    }

    std::string value;
    if (!readValue(value))
    {
        return false;
    }
    section.properties[key] = FormValue{std::move(value), keyLine};
    return true;
}

// A section named at the given line whose '{' is next, read into the parent's children.
bool FormParser::parseNestedSection(FormNode& parent, const std::string& name, int nameLine, int depth)
{
    ++m_pos;
    FormNode child;
    child.name = name;
    child.line = nameLine;
    if (!parseSectionBody(child, depth))
    {
        return false;
    }
    parent.children.push_back(std::move(child));
    return true;
}

// A name runs up to white space or one of "=;{}". Quoted pieces are copied with their quotes,
// block comments inside a name vanish, and a line comment ends it.
bool FormParser::readName(std::string& name)
{
    while (!atEnd())
    {
        const char c = peek();
        if (c == '"')
        {
            if (!skipQuoted(name))
            {
                return false;
            }
            continue;
        }
        if (endsName(c))
        {
            return true;
        }
        if (c == '/')
        {
            if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
            {
                return true;
            }
            if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
            {
                if (!skipBlockComment())
                {
                    return false;
                }
                continue;
            }
            return fail("Unexpected '/' found.");
        }
        name += c;
        ++m_pos;
    }
    return true;
}

// Collects the value text: white space and comments outside quotes collapse to one blank,
// quoted parts are copied exactly. A ';' ending the value is consumed, a '}' is left for the
// section.
bool FormParser::readValue(std::string& value)
{
    bool pendingSpace = false;
    while (true)
    {
        if (atEnd())
        {
            return failAtEnd("Found EOF while trying to read a value.");
        }
        const char c = peek();
        if (c == ';')
        {
            ++m_pos;
            break;
        }
        if (c == '}')
        {
            break;
        }
        if (c == '=' || c == '{')
        {
            return fail("Found " + describe(c) + " while trying to read a value.");
        }
        if (isSpace(c))
        {
            pendingSpace = true;
            ++m_pos;
            continue;
        }
        if (startsComment())
        {
            if (m_text[m_pos + 1] == '/')
            {
                skipLineComment();
            }
            else if (!skipBlockComment())
            {
                return false;
            }
            pendingSpace = true;
            continue;
        }

        if (pendingSpace && !value.empty())
        {
            value += ' ';
        }
        pendingSpace = false;
        if (c == '"')
        {
            if (!skipQuoted(value))
            {
                return false;
            }
        }
        else
        {
            value += c;
            ++m_pos;
        }
    }

    if (value.empty())
    {
        return fail("Found empty value.");
    }
    return true;
}

// Copies a double-quoted piece, quotes and backslashes included; \" does not end it.
bool FormParser::skipQuoted(std::string& out)
{
    out += '"';
    ++m_pos;
    while (!atEnd())
    {
        const char c = peek();
        if (c == '\\' && m_pos + 1 < m_text.size())
        {
            out += c;
            out += m_text[m_pos + 1];
            m_pos += 2;
            continue;
        }
        out += c;
        ++m_pos;
        if (c == '"')
        {
            return true;
        }
    }
    return failAtEnd("Found EOF while trying to read a value.");
}

bool FormParser::skipWhiteSpaceAndComments()
{
    while (!atEnd())
    {
        const char c = peek();
        if (isSpace(c))
        {
            ++m_pos;
        }
        else if (startsComment())
        {
            if (m_text[m_pos + 1] == '/')
            {
                skipLineComment();
            }
            else if (!skipBlockComment())
            {
                return false;
            }
        }
        else if (c == '/')
        {
            return fail("Unexpected '/' found.");
        }
        else
        {
            return true;
        }
    }
    return true;
}

bool FormParser::skipBlockComment()
{
    const std::size_t end = m_text.find("*/", m_pos + 2);
    if (end == std::string_view::npos)
    {
        m_pos = m_text.size();
        return failAtEnd("Found EOF inside a comment.");
    }
    m_pos = end + 2;
    return true;
}

void FormParser::skipLineComment()
{
    const std::size_t end = m_text.find('\n', m_pos);
    m_pos = end == std::string_view::npos ? m_text.size() : end;
}

bool FormParser::startsComment() const
{
    return m_text[m_pos] == '/' && m_pos + 1 < m_text.size() &&
           (m_text[m_pos + 1] == '/' || m_text[m_pos + 1] == '*');
}

// Line numbers are counted forward from the last position asked about, so reading a file stays
// linear in its length.
int FormParser::lineAt(std::size_t pos)
{
    pos = std::min(pos, m_text.size());
    if (pos < m_countedPos)
    {
        m_countedPos = 0;
        m_countedLine = 1;
    }
    m_countedLine += static_cast<int>(std::count(m_text.begin() + static_cast<std::ptrdiff_t>(m_countedPos),
                                                 m_text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
    m_countedPos = pos;
    return m_countedLine;
}

bool FormParser::fail(const std::string& message)
{
    m_error = message;
    m_errorLine = lineAt(m_pos);
    return false;
}

bool FormParser::failAtEnd(const std::string& message)
{
    m_error = message;
    m_errorLine = 0;
    return false;
}

} // namespace kestrel::gui
