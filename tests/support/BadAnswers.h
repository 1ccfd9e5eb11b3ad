#pragma once
// The answers a broken server, a proxy in the way or another program on the port may give
// in place of a record: the table a test walks to say "for every bad answer ...". Each
// case is named, for the failure message; a test extends the list with the odd answers
// of its own request (a record of the wrong shape, another status).
#include "tests/support/FakeBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

struct BadAnswer {
    std::string what;
    FakeBackend::Reply reply;
};
using BadAnswers = std::vector<BadAnswer>;

// Status 200 with nothing to read in it, then `odd`: the client takes each for a success
// without a value.
inline BadAnswers unreadableAnswers(BadAnswers odd = {})
{
    BadAnswers cases = {
        {"malformed JSON", FakeBackend::Reply::malformedJson()},
        {"JSON null", FakeBackend::Reply::jsonNull()},
        {"plain text", FakeBackend::Reply::text("ok")},
        {"an empty body", FakeBackend::Reply::empty()},
    };
    cases.insert(cases.end(), std::make_move_iterator(odd.begin()), std::make_move_iterator(odd.end()));
    return cases;
}

// A server fault, the unreadable answers, then `odd`.
inline BadAnswers badAnswers(BadAnswers odd = {})
{
    BadAnswers cases = {{"status 500", FakeBackend::Reply::withStatus(500)}};
    for (BadAnswer& c : unreadableAnswers(std::move(odd)))
        cases.push_back(std::move(c));
    return cases;
}

// The same with a time-out last: the back-end holds that answer, and requests sent after
// it could wait behind it.
inline BadAnswers badAnswersThenTimeOut(BadAnswers odd = {})
{
    BadAnswers cases = badAnswers(std::move(odd));
    cases.push_back({"a time-out", FakeBackend::Reply::timeout()});
    return cases;
}

// `cases` but the one named `what`: an answer the request under test reads as a success
// (an empty body where no record is due).
inline BadAnswers without(BadAnswers cases, const std::string& what)
{
    const auto kept = std::remove_if(cases.begin(), cases.end(), [&](const BadAnswer& c) { return c.what == what; });
    EXPECT_NE(kept, cases.end()) << "no bad answer named " << what;
    cases.erase(kept, cases.end());
    return cases;
}
