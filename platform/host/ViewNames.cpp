/*
 * Names views for reports: the class name stripped of namespaces, preceded by the shown text or,
 * failing that, the image name. A button's title label is named as its button.
 */
#include "platform/host/ViewNames.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace platform {

std::string shortClassName(const UIView& view)
{
    const char* mangled = typeid(view).name();
    int status = 0;
    // Demangles the typeid name with the C++ ABI, falling back to the raw name on failure; the
    // demangled buffer is malloc'd, hence the free, which also accepts null.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Keeps what follows the last "::": "platform::LoginTextField" becomes "LoginTextField".
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

namespace {

// A button's title is drawn by its title label: a person names the button.
const UIView& namedView(const UIView& view)
{
    if (auto* button = dynamic_cast<const UIButton*>(view.superview()); button && button->titleLabel() == &view)
        return *button;
    return view;
}

}  // namespace

std::string nameOf(const UIView& shown)
{
    const UIView& view = namedView(shown);
    std::string text = view.displayedText();
    // For a label, its own text replaces the displayed text.
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        text = label->text();
    // Newlines become spaces so that each name fits on one report line.
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (!text.empty())
        return "\"" + text + "\" (" + shortClassName(view) + ")";
    if (auto image = view.displayedImageName(); !image.empty())
        return "image \"" + image + "\" (" + shortClassName(view) + ")";
    return shortClassName(view);
}

}  // namespace platform
