/*
 * Turns an HTML string into a title and plain body text with the Gumbo parser. readHtmlText parses
 * the page, finds the first title and body elements depth first, and walks them into a LineBuilder
 * that collapses white space and breaks lines at block elements. Hidden elements such as scripts
 * and styles are skipped with all their content. The parse tree is freed before the result
 * returns.
 */
#include "platform/uikit/HtmlText.h"

#include <gumbo.h>

#include <vector>

namespace platform {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Folds runs of white space into one blank, the way HTML shows text.
class LineBuilder {
public:
    void addText(const char* text)
    {
        for (const char* p = text; *p; ++p) {
            if (isSpace(*p)) {
                // A blank counts only after some text on the line, and it is written just before
                // the next visible character, so leading and trailing white space vanish: "  a \n
                // b " becomes "a b".
                pendingSpace_ = !current_.empty();
                continue;
            }
            if (pendingSpace_)
                current_ += ' ';
            pendingSpace_ = false;
            current_ += *p;
        }
    }
    void breakLine()
    {
        // Back-to-back block boundaries give no empty lines, because an empty current line is not
        // kept.
        if (!current_.empty())
            lines_.push_back(current_);
        current_.clear();
        pendingSpace_ = false;
    }
    std::string joined(const char* separator)
    {
        // Flushes the last open line before joining.
        breakLine();
        std::string out;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i)
                out += separator;
            out += lines_[i];
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
    std::string current_;
    bool pendingSpace_ = false;
};

bool isHidden(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE: return true;
    default: return false;
    }
}

bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_ASIDE: return true;
    default: return false;
    }
}

void collectText(const GumboNode* node, LineBuilder& out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
        out.addText(node->v.text.text);
        return;
    }
    // A white-space node counts as a single blank, which the builder drops at the start of a line.
    if (node->type == GUMBO_NODE_WHITESPACE) {
        out.addText(" ");
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT)
        return;
    GumboTag tag = node->v.element.tag;
    if (isHidden(tag))
        return;
    bool block = isBlock(tag);
    // A block element breaks the line before and after its content, so <p>a</p><p>b</p> gives the
    // two lines a and b.
    if (block)
        out.breakLine();
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        collectText(static_cast<const GumboNode*>(children.data[i]), out);
    if (block)
        out.breakLine();
}

const GumboNode* findElement(const GumboNode* node, GumboTag tag)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    if (node->v.element.tag == tag)
        return node;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (const GumboNode* found = findElement(static_cast<const GumboNode*>(children.data[i]), tag))
            return found;
    return nullptr;
}

std::string titleText(const GumboNode* title)
{
    LineBuilder text;
    const GumboVector& children = title->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        auto* child = static_cast<const GumboNode*>(children.data[i]);
        // Only direct text and white-space children are read; nothing here breaks a line, so the
        // join yields one collapsed line.
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
            text.addText(child->v.text.text);
    }
    return text.joined(" ");
}

}  // namespace

HtmlText readHtmlText(const std::string& html)
{
    HtmlText result;
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    // With no parse output the title and body stay empty.
    if (!output)
        return result;
    if (const GumboNode* title = findElement(output->root, GUMBO_TAG_TITLE))
        result.title = titleText(title);
    LineBuilder body;
    if (const GumboNode* node = findElement(output->root, GUMBO_TAG_BODY))
        collectText(node, body);
    result.body = body.joined("\n");
    // Freed only after both strings have been copied out of the tree.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return result;
}

}  // namespace platform
