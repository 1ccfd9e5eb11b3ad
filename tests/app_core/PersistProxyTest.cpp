// PersistProxy over a real SQLite file: rows as texts, bound placeholders, failures.
#include "src/core/PersistProxy.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSFileManager.h"
#include "tests/app_core/VexalDatabaseFixture.h"

namespace {

class PersistProxyTest : public VexalDatabaseFixture {};

TEST_F(PersistProxyTest, QueryGivesRowsOfTextsWithoutNullColumns)
{
    Json rows = PersistProxy().query("SELECT b_id, b_f_id, note FROM t_bis WHERE b_id IN ('1', '5') ORDER BY b_id");
    EXPECT_EQ(rows, Json::parse(R"([{"b_id": "1", "b_f_id": "0"}, {"b_id": "5", "b_f_id": "1", "note": "n"}])"));
}

TEST_F(PersistProxyTest, PlaceholdersAreBoundAndAnInjectionStaysHarmless)
{
    Json found = PersistProxy().query("SELECT b_name FROM t_bis WHERE s_id = :sid", Json{{"sid", "S4"}});
    EXPECT_EQ(found, Json::parse(R"([{"b_name": "字母"}])"));

    Json attack = PersistProxy().query("SELECT b_name FROM t_bis WHERE s_id = :sid", Json{{"sid", "x\" OR \"1\"=\"1"}});
    EXPECT_EQ(attack, Json::array());

    EXPECT_EQ(PersistProxy().execute("UPDATE t_bis SET note = :note WHERE b_id = :id",
                  Json{{"note", "'); DROP TABLE t_bis; --"}, {"id", "2"}}),
        1);
    EXPECT_EQ(countRows("t_bis"), 7);
    EXPECT_EQ(PersistProxy().query("SELECT note FROM t_bis WHERE b_id = '2'"),
        Json::parse(R"([{"note": "'); DROP TABLE t_bis; --"}])"));
}

TEST_F(PersistProxyTest, AStatementThatCannotBePreparedGivesNoRows)
{
    EXPECT_EQ(PersistProxy().query("SELECT * FROM no_such_table"), Json::array());
    EXPECT_EQ(PersistProxy().execute("INSERT INTO no_such_table VALUES (1)", std::nullopt), 0);
}

TEST_F(PersistProxyTest, ExecuteReportsItsOutcome)
{
    EXPECT_EQ(PersistProxy().execute("INSERT INTO t_sqlitedb_config VALUES (:v)", Json{{"v", "4"}}), 1);
    EXPECT_EQ(countRows("t_sqlitedb_config"), 2);
    EXPECT_EQ(PersistProxy().execute("DELETE FROM t_sqlitedb_config; INSERT INTO t_sqlitedb_config VALUES ('9');"), 0);
    EXPECT_EQ(countRows("t_sqlitedb_config"), 1);
    EXPECT_EQ(PersistProxy().execute("DELETE FROM t_sqlitedb_config; INSERT INTO nowhere VALUES (1);"), 1);
    EXPECT_EQ(PersistProxy().callback1(), 1);
}

TEST_F(PersistProxyTest, ADatabaseThatCannotBeOpenedIsAFailure)
{
    auto& files = NSFileManager::defaultManager();
    ASSERT_TRUE(files.removeItemAtPath(PersistProxy::databasePath()));
    ASSERT_TRUE(files.createDirectoryAtPath(PersistProxy::databasePath() + "/x", true));  // a directory in its place

    EXPECT_EQ(PersistProxy().query("SELECT 1"), Json::array());
    EXPECT_EQ(PersistProxy().execute("CREATE TABLE t (a)", std::nullopt), 0);
    EXPECT_EQ(PersistProxy().execute("CREATE TABLE t (a)"), 1);
}

// The database comes unpacked from the archive: a missing one is reported by every
// operation and not made as an empty file.
TEST_F(PersistProxyTest, AMissingDatabaseIsAFailureAndStaysMissing)
{
    auto& files = NSFileManager::defaultManager();
    ASSERT_TRUE(files.removeItemAtPath(PersistProxy::databasePath()));
    platform::LogCapture log;

    EXPECT_EQ(PersistProxy().query("SELECT 1"), Json::array());
    EXPECT_EQ(PersistProxy().execute("CREATE TABLE t (a)", std::nullopt), 0);
    EXPECT_EQ(PersistProxy().execute("CREATE TABLE t (a)"), 1);
    EXPECT_TRUE(log.contains("cannot open"));
    EXPECT_FALSE(files.fileExistsAtPath(PersistProxy::databasePath()));
}

}  // namespace
