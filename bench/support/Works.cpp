/*
 * Groups benchmark instances into works: an anchor whose project exists with the same arguments is
 * skipped in the main loop and attached to that project's work instead, and every other instance
 * becomes a work of its own, in the given order. With the check fixture, BM_Sized/3 stands alone,
 * BM_Sized/6 pairs with BM_Sized_Anchor/6, and BM_Orphan_Anchor is a work by itself.
 */
#include "bench/support/Works.h"

#include <algorithm>

namespace bench {
namespace {

std::string labelOf(const Instance& instance)
{
    return instance.args.empty() ? instance.function : instance.function + "/" + instance.args;
}

// The strict size test keeps a function named just "_Anchor" from counting as the anchor of an
// empty name.
std::optional<std::string> projectFunctionOf(const std::string& anchorFunction)
{
    const std::string suffix = anchorSuffix;
    if (anchorFunction.size() <= suffix.size() || !anchorFunction.ends_with(suffix))
        return std::nullopt;
    return anchorFunction.substr(0, anchorFunction.size() - suffix.size());
}

const Instance* anchorOf(const Instance& project, const std::vector<Instance>& instances)
{
    auto found = std::find_if(instances.begin(), instances.end(), [&](const Instance& candidate) {
        // Arguments must match exactly, so each argument set of a project looks for its own
        // anchor.
        return candidate.args == project.args && projectFunctionOf(candidate.function) == project.function;
    });
    // The first matching instance wins when several match.
    return found == instances.end() ? nullptr : &*found;
}

bool hasProject(const Instance& anchor, const std::vector<Instance>& instances)
{
    std::optional<std::string> function = projectFunctionOf(anchor.function);
    return function && std::any_of(instances.begin(), instances.end(), [&](const Instance& candidate) {
        return candidate.function == *function && candidate.args == anchor.args;
    });
}

}  // namespace

std::vector<Work> pairWorks(const std::vector<Instance>& instances)
{
    std::vector<Work> works;
    for (const Instance& instance : instances) {
        // An anchor with no matching project falls through and is measured alone under its own
        // label.
        if (hasProject(instance, instances))
            continue;  // measured with its project
        Work work{labelOf(instance), instance.name, std::nullopt, instance.realTime};
        if (const Instance* anchor = anchorOf(instance, instances)) {
            work.anchor = anchor->name;
            work.realTime = instance.realTime || anchor->realTime;
        }
        works.push_back(std::move(work));
    }
    return works;
}

}  // namespace bench
