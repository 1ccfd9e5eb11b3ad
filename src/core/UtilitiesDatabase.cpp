// Utilities: the fixed queries of the local database. Each statement runs in upper case;
// an argument is upper-cased the same way and bound as a parameter, so that no argument
// can change the statement.
#include "src/core/Utilities.h"

#include "platform/foundation/IcuText.h"
#include "src/core/PersistProxy.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unicode/locid.h>

namespace {

std::string upperAscii(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string upperText(const std::string& text)
{
    icu::UnicodeString unicode = platform::toUnicode(text);
    unicode.toUpper(icu::Locale::getRoot());
    return platform::toUtf8(unicode);
}

// An argument that stood in the statement unquoted: a whole integer reads as a number,
// anything else as a text.
Json unquotedValue(const std::string& text)
{
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, number);
    if (!text.empty() && error == std::errc() && at == end) {
        return number;
    }
    return text;
}

Json run(const std::string& sql, const std::vector<Json>& parameters = {})
{
    return PersistProxy().queryBound(upperAscii(sql), parameters);
}

}  // namespace

Json Utilities::returnSelectedFunButton()
{
    return run("select * from t_ios_children_menu where a_usable = 0 and MENU_VERSION = 1 order by menu_sort");
}

Json Utilities::returnUNSelectedFunButton()
{
    return run("select * from t_ios_children_menu where a_usable = 0 and MENU_VERSION = 0 order by menu_sort");
}

Json Utilities::returnBusinessType()
{
    return run("select * from t_bis_type where a_usable = 0 and y_id < 1000 order by y_sort");
}

Json Utilities::returnBusinessContent(const std::string& businessType)
{
    // The type list wrapped in commas, so that a type matches a whole item only.
    return run("SELECT * FROM (SELECT *,(','||b_type||',') btype FROM t_bis) t WHERE t.btype LIKE ?1 and "
               "b_f_id = 0 and a_usable = 0 order by b_sort",
        {"%," + upperText(businessType) + ",%"});
}

Json Utilities::returnBusinessSimpleContent(const std::string& parentId)
{
    return run(
        "SELECT * FROM t_bis WHERE b_f_id = ?1 and a_usable = 0 order by b_sort", {unquotedValue(upperText(parentId))});
}

Json Utilities::returnSqlVersion()
{
    return run("select version from t_sqlitedb_config");
}

Json Utilities::returnNavigation()
{
    return run("select menu_name,menu_activity,menu_icon,need_login from t_ios_main_menu where a_usable = 0 order "
               "by menu_sort");
}

Json Utilities::returnLinkedBis(const std::string& businessId)
{
    Json rows = run("select a.* from t_bIS a, t_liNKED_BIS  b where a.b_id=b.c_l_b_id and b.a_usable = 0 and "
                    "b.c_b_id = ?1",
        {upperText(businessId)});
    if (!rows.empty()) {
        return rows;
    }
    return run("select a.* from t_bIS a, t_liNKED_BIS  b where a.b_id=b.c_l_b_id and b.c_b_id = 99999 and "
               "b.a_usable = 0");
}

Json Utilities::returnBis(const std::string& businessId)
{
    return run("select * from t_bis where b_id = ?1", {upperText(businessId)});
}

Json Utilities::return4GBis(const std::string& serviceId)
{
    return run("select * from t_bis where s_id = ?1", {upperText(serviceId)});
}
