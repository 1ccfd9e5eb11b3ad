#pragma once
// UITableView(Category): installs the pull-to-refresh header on a table view.
#include "platform/uikit/UITableView.h"

#include <functional>
#include <memory>

namespace UITableViewCategory {

// A pull-to-refresh header of the normal style ("下拉可以刷新", "松开立即刷新",
// "正在刷新数据中...", "最后更新：...") that runs `action` when pulled far enough and let
// go, unless `target` has expired; it replaces any header already there. The screen ends
// the refreshing itself when its data has arrived.
void setPullHeaderController(UITableView& tableView, std::weak_ptr<void> target, std::function<void()> action);

}  // namespace UITableViewCategory
