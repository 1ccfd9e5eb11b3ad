/*
 * Keeps the generation, the page counter and the product array in step. restart opens a new
 * generation, so every load started earlier fails isCurrent and is ignored; clear only empties the
 * list and resets the page.
 */
#include "src/catalogue/home/ProductPaging.h"

void ProductPaging::restart()
{
    ++generation_;
    clear();
}

void ProductPaging::clear()
{
    products_ = Json::array();
    page_ = 1;
}

ProductPaging::Load ProductPaging::nextLoad()
{
    ++page_;
    return currentLoad();
}

bool ProductPaging::append(const Load& load, const Json& content)
{
    if (!isCurrent(load))
        return false;
    std::size_t added = 0;
    if (content.is_array())
        for (const Json& record : content)
            if (record.is_object()) {
                products_.push_back(record);
                ++added;
            }
    // Example: a load-more for page 3 that brings no object sets the counter back to 2, so the
    // next nextLoad asks for 3 again; an empty page 1 leaves the counter at 1.
    if (added == 0)
        putBack(load);
    return true;
}

void ProductPaging::failed(const Load& load)
{
    if (isCurrent(load))
        putBack(load);
}

void ProductPaging::putBack(const Load& load)
{
    // Only the newest load-more moves the counter back; page 1 is never undone.
    if (load.page > 1 && load.page == page_)
        --page_;
}
