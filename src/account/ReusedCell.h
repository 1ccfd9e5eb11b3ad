#pragma once
// The account screens' rows: a free DefaultCell of the table under the identifier "cell",
// or a new one in the default style.
#include "src/ui/DefaultCell.h"

#include "platform/uikit/UITableView.h"

#include <memory>
#include <string>

inline std::shared_ptr<DefaultCell> reusedCell(UITableView& table)
{
    static const std::string identifier = "cell";
    if (auto reused = std::dynamic_pointer_cast<DefaultCell>(table.dequeueReusableCellWithIdentifier(identifier)))
        return reused;
    return DefaultCell::create(UITableViewCellStyle::Default, identifier);
}
