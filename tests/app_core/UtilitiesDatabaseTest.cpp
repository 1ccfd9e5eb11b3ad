// The fixed queries of the local database over a real SQLite file; arguments are bound,
// upper-cased as the statement is.
#include "src/core/Utilities.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "tests/app_core/VexalDatabaseFixture.h"

namespace {

// Each test runs against the fixture's database file. The helper below turns a query's rows into
// their ids, so a whole result compares in one expectation.
class UtilitiesDatabaseTest : public VexalDatabaseFixture {
protected:
    // The "B_ID" of each row, in order (SELECT * reports the declared column names).
    static std::vector<std::string> ids(const Json& rows)
    {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            // A row without the column contributes "?", so a changed column name shows up as a
            // mismatch rather than as a skipped row.
            out.push_back(row.value("b_id", "?"));
        }
        return out;
    }
};

TEST_F(UtilitiesDatabaseTest, BusinessContentMatchesWholeTypeItems)
{
    // "12" and "112" each find a different single row, so a key matches only a whole item of the
    // type field, never part of a longer one.
    EXPECT_EQ(ids(Utilities::returnBusinessContent("12")), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ids(Utilities::returnBusinessContent("112")), (std::vector<std::string>{"2"}));
    EXPECT_EQ(ids(Utilities::returnBusinessContent("ab")), (std::vector<std::string>{"4"}));  // upper-cased
}

TEST_F(UtilitiesDatabaseTest, QueriesByIdentifier)
{
    EXPECT_EQ(ids(Utilities::returnBusinessSimpleContent("1")), (std::vector<std::string>{"5"}));
    EXPECT_EQ(ids(Utilities::returnBis("4")), (std::vector<std::string>{"4"}));
    EXPECT_EQ(ids(Utilities::return4GBis("s3")), (std::vector<std::string>{"3"}));
    // Column names as the database reports them: the declared ones.
    EXPECT_EQ(Utilities::returnSqlVersion(), Json::parse(R"([{"version": "3"}])"));
    EXPECT_EQ(Utilities::returnNavigation(),
        Json::parse(R"([{"menu_name": "首页", "menu_activity": "Home", "menu_icon": "home.png",
                               "need_login": "0"}])"));
}

TEST_F(UtilitiesDatabaseTest, MenusAndTypesInTheirOrder)
{
    auto names = [](const Json& rows, const char* column) {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            out.push_back(row.value(column, "?"));
        }
        return out;
    };
    EXPECT_EQ(names(Utilities::returnSelectedFunButton(), "name"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Utilities::returnUNSelectedFunButton(), "name"), (std::vector<std::string>{"c"}));
    EXPECT_EQ(names(Utilities::returnBusinessType(), "y_name"), (std::vector<std::string>{"x"}));
}

TEST_F(UtilitiesDatabaseTest, LinkedBusinessesFallBackToTheFixedId)
{
    EXPECT_EQ(ids(Utilities::returnLinkedBis("1")), (std::vector<std::string>{"6"}));
    EXPECT_EQ(ids(Utilities::returnLinkedBis("4")), (std::vector<std::string>{"7"}));
}

TEST_F(UtilitiesDatabaseTest, ArgumentsCannotChangeTheStatement)
{
    // Each argument holds text that would widen or end the statement if it were spliced in. An
    // empty result shows it was compared as one literal value.
    EXPECT_EQ(Utilities::returnBis("1' OR '1'='1"), Json::array());
    EXPECT_EQ(Utilities::return4GBis("x'; DROP TABLE t_bis; --"), Json::array());
    EXPECT_EQ(Utilities::returnBusinessContent("12,%' OR 1=1 OR b_type LIKE '"), Json::array());
    EXPECT_EQ(Utilities::returnBusinessSimpleContent("0 OR 1=1"), Json::array());
    EXPECT_EQ(ids(Utilities::returnLinkedBis("1' OR '1'='1")), (std::vector<std::string>{"7"}));  // no link: fallback
    // Seven rows are still there after the DROP text, so the statement it carried never ran.
    EXPECT_EQ(countRows("t_bis"), 7);
}

TEST_F(UtilitiesDatabaseTest, AMissingDatabaseTableGivesNoRows)
{
    // The table is dropped through a separate connection, which is closed and cleared before the
    // query so that Utilities reads the file on its own.
    sqlite3_open(PersistProxy::databasePath().c_str(), &db);
    run("DROP TABLE t_bis_type;");
    sqlite3_close(db);
    db = nullptr;
    EXPECT_EQ(Utilities::returnBusinessType(), Json::array());
}

// A damaged file fails the query with a message and gives no rows, not the rows read
// before the damage.
TEST_F(UtilitiesDatabaseTest, ADamagedDatabaseFailsWithAMessageAndNoRows)
{
    // Enough rows of one type that the table spans several pages, the last being the file's.
    sqlite3_open(PersistProxy::databasePath().c_str(), &db);
    // Inserts ids 101 to 500 under type '9', each with a 200-character zero-padded text, so the
    // rows fill several pages.
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO t_bis SELECT 100 + i, '9', 0, 'S', 0, i, printf('%0200d', i), NULL FROM n;");
    sqlite3_close(db);
    db = nullptr;
    // All 400 rows read back before any damage, so an empty result later comes from the damage
    // alone.
    ASSERT_EQ(Utilities::returnBusinessContent("9").size(), 400u);
    const NSData intact = *platform::dataWithContentsOfFile(PersistProxy::databasePath());
    // Offsets below count back from the end of the file in pages of this size: intact.size() -
    // page is where the last page starts.
    const std::size_t page = 4096;

    struct Case {
        const char* what;
        std::size_t at;
        std::size_t length;
        const char* message;
    };
    const Case cases[] = {
        {"the file header", 0, 16, "file is not a database"},
        {"the header of the table's last page", intact.size() - page, 12, "database disk image is malformed"},
        {"the cells of the table's last page", intact.size() - 300, 300, "database disk image is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy of the intact bytes, so no case sees the damage of the
        // one before.
        NSData damaged = intact;
        // Overwrites `length` bytes starting at `at` with 0xFF.
        std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(c.at), c.length, std::uint8_t{0xFF});
        ASSERT_TRUE(platform::writeDataToFile(damaged, PersistProxy::databasePath(), true));
        // The capture starts after the file is written, so only messages from this case's queries
        // are matched.
        platform::LogCapture log;

        // Both the Utilities query and a direct PersistProxy query must give an empty array.
        EXPECT_EQ(Utilities::returnBusinessContent("9"), Json::array());
        EXPECT_EQ(PersistProxy().query("SELECT b_id FROM t_bis"), Json::array());  // unsorted: rows stream out
        EXPECT_TRUE(log.contains(c.message));
    }
}

}  // namespace
