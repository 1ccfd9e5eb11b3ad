#pragma once
// The home list's products and the page it asks for next, with the rule that keeps
// answers matched to the list they were asked for.
//
// Every fresh start of the list (a pull-down, a category or a city change) opens a new
// generation. A load remembers the generation and the page it was started for; an answer
// to a load of an older generation is stale and changes nothing, so products of the old
// category or city are never appended, and a load-more overtaken by a pull-down does not
// add its rows. A load-more that fails or brings nothing puts the page counter back, so
// the next one asks for that page again.
#include "platform/foundation/Json.h"

#include <cstdint>

class ProductPaging {
public:
    struct Load {
        std::uint64_t generation = 0;
        long page = 1;
    };

    // The page the next product request asks for (from 1).
    long page() const { return page_; }
    // The ProductRecords loaded so far, in the order received (always an array).
    const Json& products() const { return products_; }

    // A fresh start: no products, page 1, every load under way stale.
    void restart();
    // No products and page 1, the loads under way still current (they were started for
    // the list that now begins).
    void clear();

    // A load of the current page.
    Load currentLoad() const { return {generation_, page_}; }
    // A load-more: the counter goes one page on.
    Load nextLoad();
    bool isCurrent(const Load& load) const { return load.generation == generation_; }

    // The answer's "content" of a current load: its records (entries that are no
    // dictionary are skipped) appended. A stale load changes nothing. Returns whether the
    // load was current.
    bool append(const Load& load, const Json& content);
    // A current load failed: a load-more's page is asked for again next time.
    void failed(const Load& load);

private:
    void putBack(const Load& load);

    std::uint64_t generation_ = 0;
    long page_ = 1;
    Json products_ = Json::array();
};
