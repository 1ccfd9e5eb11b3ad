// The log-in state after a crash at any moment of a log-in or a log-out: the copy of the
// process doing it is killed at each of its system calls in turn, then a launch reads
// what is on disk. It must find a whole log-in (a name with its own token) or a whole
// log-out (no token sent), never a token beside a logged-out ticket tab; and the secrets
// written before the work, or by it, are still there (a store rewritten in place and cut
// short would lose them all, which looks like a whole log-out).
#include "src/core/LoginState.h"
#include "src/core/WyConfig.h"

#include "platform/foundation/NSUserDefaults.h"
#include "tests/support/KillPoints.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>
#include <functional>
#include <set>

namespace {

const std::string kLoggedOut = "logged out";

std::string loggedInAs(const std::string& userName, const std::string& token)
{
    return "logged in as " + userName + " with " + token;
}

// What a launch finds: a whole state, or the mixture it names.
std::string launchSees()
{
    NSUserDefaults::resetStandardUserDefaults();  // read from disk, as a new process does
    LoginState::settle();
    WyConfig& config = WyConfig::currentConfig();
    bool loggedIn = config.isLogin().value_or(false);
    std::string token = config.token().value_or("");
    if (!loggedIn && token.empty())
        return kLoggedOut;
    if (loggedIn && !token.empty())
        return loggedInAs(config.userName().value_or(""), token);
    return loggedIn ? "isLogin YES without a token" : "isLogin NO, yet every request sends " + token;
}

struct Crash {
    const char* what;
    std::function<void()> before;  // the state on disk when the work starts
    std::function<void()> work;
    std::string after;                // what a launch finds once the work is done
    std::set<std::string> whole;      // what a launch may find: the state before and after
    std::set<std::string> passwords;  // the kept passwords a launch may find ("": none)
};

class LoginStateCrash : public PlatformTest {
protected:
    // The state `before` leaves on disk, in a home kept as the trials' template.
    void prepareTemplate(const Crash& crash)
    {
        templateHome = home.path() + "/template-" + std::to_string(trials);
        Sandbox::setHome(templateHome);
        NSUserDefaults::resetStandardUserDefaults();
        crash.before();
        NSUserDefaults::standardUserDefaults().synchronize();
    }
    // A fresh home, a copy of the template.
    void prepareTrial()
    {
        const std::string trialHome = home.path() + "/" + std::to_string(trials++);
        std::filesystem::copy(templateHome, trialHome, std::filesystem::copy_options::recursive);
        Sandbox::setHome(trialHome);
        NSUserDefaults::resetStandardUserDefaults();
    }

    // The work as the application does it: the call, then the run loop's pass that
    // writes user defaults.
    static void runWork(const Crash& crash)
    {
        crash.work();
        RunLoop::main().runUntilIdle();
    }

    std::string templateHome;
    int trials = 0;
};

TEST_F(LoginStateCrash, aLaunchAfterAKillAtAnyMomentFindsAWholeLogInOrAWholeLogOut)
{
    const std::vector<Crash> crashes = {
        {"a log-in", [] {}, [] { LoginState::logIn("13900000001", "pw-new", "token-new"); },
            loggedInAs("13900000001", "token-new"), {kLoggedOut, loggedInAs("13900000001", "token-new")},
            {"", "pw-new"}},
        {"a log-in over another account", [] { LoginState::logIn("13900000002", "pw-old", "token-old"); },
            [] { LoginState::logIn("13900000001", "pw-new", "token-new"); }, loggedInAs("13900000001", "token-new"),
            {kLoggedOut, loggedInAs("13900000002", "token-old"), loggedInAs("13900000001", "token-new")},
            {"pw-old", "pw-new"}},
        {"a log-in after another account's log-out",
            [] {
                LoginState::logIn("13900000002", "pw-old", "token-old");
                LoginState::logOut();
            },
            [] { LoginState::logIn("13900000001", "pw-new", "token-new"); }, loggedInAs("13900000001", "token-new"),
            {kLoggedOut, loggedInAs("13900000001", "token-new")}, {"pw-old", "pw-new"}},
        {"a log-out", [] { LoginState::logIn("13900000002", "pw-old", "token-old"); }, [] { LoginState::logOut(); },
            kLoggedOut, {kLoggedOut, loggedInAs("13900000002", "token-old")}, {"pw-old"}},
    };
    for (const Crash& crash : crashes) {
        SCOPED_TRACE(crash.what);
        // A kill at each system call in turn, until the work ends before its kill: the
        // number of calls may vary from run to run.
        prepareTemplate(crash);
        std::set<std::string> seen;
        std::string finished;
        for (int killAt = 1; finished.empty(); ++killAt) {
            ASSERT_LT(killAt, 10000) << "the work never ends";
            prepareTrial();
            const KilledRun run = runKilledAtSystemCall([&] { runWork(crash); }, killAt);
            std::string found = launchSees();
            EXPECT_TRUE(crash.whole.contains(found))
                << "killed at system call " << killAt << ", a launch finds: " << found;
            const std::string password = WyConfig::currentConfig().phonePwd().value_or("");
            EXPECT_TRUE(crash.passwords.contains(password))
                << "killed at system call " << killAt << ", a launch finds the password \"" << password << '"';
            seen.insert(found);
            if (!run.killed)
                finished = found;
        }
        // The kills reached both sides of the work: the state before and the state after.
        EXPECT_EQ(finished, crash.after);
        EXPECT_GE(seen.size(), 2u);
    }
    RecordProperty("trials", trials);
}

// A token stored before log-ins refused it: every request would fail in the client, so
// a launch makes it a whole log-out. Text past ASCII, or a tab, goes as it is.
TEST_F(LoginStateCrash, aLaunchLogsOutATokenNoRequestCanCarry)
{
    struct Case {
        const char* what;
        std::string token;
        std::string found;
    } cases[] = {
        {"a delete and a control character", "tok\x7f令牌\x01end", kLoggedOut},
        {"a line break", "tok\r\nX-Admin: 1", kLoggedOut},
        {"an escape", "tok\x1b[0m", kLoggedOut},
        {"Chinese text", "令牌-1", loggedInAs("13900000001", "令牌-1")},
        {"a tab", "tok\ten", loggedInAs("13900000001", "tok\ten")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginState::logIn("13900000001", "pw-new", c.token);
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(launchSees(), c.found);
        EXPECT_EQ(launchSees(), c.found) << "and so it stays at the next launch";
    }
}

}  // namespace
