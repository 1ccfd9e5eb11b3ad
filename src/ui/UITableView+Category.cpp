/*
 * Wraps the weak target and action in a refresh header and installs that header on the table view.
 */
#include "src/ui/UITableView+Category.h"

#include "platform/uikit/RefreshHeader.h"

namespace UITableViewCategory {

void setPullHeaderController(UITableView& tableView, std::weak_ptr<void> target, std::function<void()> action)
{
    tableView.setRefreshHeader(RefreshHeader::headerWithRefreshingTarget(std::move(target), std::move(action)));
}

}  // namespace UITableViewCategory
