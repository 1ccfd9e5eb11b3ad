/*
 * Before each test, writes a SQLite database at PersistProxy::databasePath() with fixed tables and
 * rows, then closes it so the code under test opens the file on its own. The whole script runs as
 * one transaction through run(), which fails SetUp at the first SQLite error and shows SQLite's
 * message with it. countRows opens a separate connection for every count, so a test can read what
 * the code under test has written without sharing a handle with it.
 */
#pragma once
// A real "vexal.db" in the sandbox's Documents, made with SQLite's C API, with the tables
// the fixed queries read.
#include "src/core/PersistProxy.h"
#include "tests/support/PlatformTest.h"

#include <sqlite3.h>

class VexalDatabaseFixture : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Opening the path creates the file; the ASSERT ends SetUp here if it cannot be opened.
        ASSERT_EQ(sqlite3_open(PersistProxy::databasePath().c_str(), &db), SQLITE_OK);
        // t_bis has one row with a_usable 1 and one with b_f_id 1 among rows with 0, and b_type
        // texts that are lists, single codes, a code that contains another ('112' holds '12') and
        // letters; t_linked_bis links b_id 1 to 6 and an id found in no t_bis row to 7.
        run(R"(
            BEGIN;
            CREATE TABLE t_bis (b_id TEXT, b_type TEXT, b_f_id INTEGER, s_id TEXT, a_usable INTEGER,
                                b_sort INTEGER, b_name TEXT, note TEXT);
            INSERT INTO t_bis VALUES ('1', '3,12,5', 0, 'S1', 0, 2, '套餐', NULL);
            INSERT INTO t_bis VALUES ('2', '112', 0, 'S2', 0, 1, '流量', NULL);
            INSERT INTO t_bis VALUES ('3', '12', 0, 'S3', 1, 3, '停用', NULL);
            INSERT INTO t_bis VALUES ('4', 'AB', 0, 'S4', 0, 4, '字母', NULL);
            INSERT INTO t_bis VALUES ('5', '12', 1, 'S5', 0, 5, '子项', 'n');
            INSERT INTO t_bis VALUES ('6', '7', 0, 'S6', 0, 6, '联一', NULL);
            INSERT INTO t_bis VALUES ('7', '7', 0, 'S7', 0, 7, '联二', NULL);
            CREATE TABLE t_linked_bis (c_b_id TEXT, c_l_b_id TEXT, a_usable INTEGER);
            INSERT INTO t_linked_bis VALUES ('1', '6', 0);
            INSERT INTO t_linked_bis VALUES ('99999', '7', 0);
            CREATE TABLE t_sqlitedb_config (version TEXT);
            INSERT INTO t_sqlitedb_config VALUES ('3');
            CREATE TABLE t_ios_children_menu (name TEXT, a_usable INTEGER, MENU_VERSION INTEGER, menu_sort INTEGER);
            INSERT INTO t_ios_children_menu VALUES ('b', 0, 1, 2);
            INSERT INTO t_ios_children_menu VALUES ('a', 0, 1, 1);
            INSERT INTO t_ios_children_menu VALUES ('c', 0, 0, 1);
            CREATE TABLE t_bis_type (y_name TEXT, a_usable INTEGER, y_id INTEGER, y_sort INTEGER);
            INSERT INTO t_bis_type VALUES ('x', 0, 5, 1);
            INSERT INTO t_bis_type VALUES ('y', 0, 1000, 2);
            CREATE TABLE t_ios_main_menu (menu_name TEXT, menu_activity TEXT, menu_icon TEXT, need_login TEXT,
                                          a_usable INTEGER, menu_sort INTEGER);
            INSERT INTO t_ios_main_menu VALUES ('首页', 'Home', 'home.png', '0', 0, 1);
            COMMIT;
        )");
        // Closed right after seeding, and db stays null for the rest of the test, so only the code
        // under test holds the database open.
        sqlite3_close(db);
        db = nullptr;
    }

    void run(const char* sql)
    {
        char* error = nullptr;
        // SQLite's error text, when it gives one, is attached to the failure message.
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // How many rows the table holds now, read outside the code under test.
    int countRows(const std::string& table)
    {
        sqlite3* check = nullptr;
        sqlite3_open(PersistProxy::databasePath().c_str(), &check);
        sqlite3_stmt* statement = nullptr;
        // Stays -1 when the statement cannot be prepared, as for a missing table, or when it
        // yields no row.
        int count = -1;
        if (sqlite3_prepare_v2(check, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int(statement, 0);
        }
        // Finalize and close run on every path, including after a failed prepare; sqlite3_finalize
        // accepts a null statement.
        sqlite3_finalize(statement);
        sqlite3_close(check);
        return count;
    }

    sqlite3* db = nullptr;
};
