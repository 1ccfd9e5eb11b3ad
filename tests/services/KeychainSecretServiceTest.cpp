// The keychain on a desktop: items in the secret service, tried against a real keyring
// daemon on a private session bus (never the desktop's own), and the file where no
// secret service answers.
#include "platform/foundation/Log.h"
#include "platform/services/Keychain.h"
#include "tests/services/ServicesTest.h"
#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>

namespace {

const KeychainItem kToken{"com.ostrel.moravi.config.token", "token", platform::dataFromString("tok-5f1c9a-secret")};
const KeychainItem kPassword{"com.ostrel.moravi.config.phonePwd", "phonePwd", platform::dataFromString("pw-73e2")};

// The session bus of the test process, set for a while.
class BusAddress {
public:
    explicit BusAddress(const std::string& address)
    {
        if (const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            before_ = before;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~BusAddress()
    {
        if (before_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", before_->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> before_;
};

// A session bus that starts no service on demand: a call that came before the keyring
// daemon owned its name would start another daemon, whose login keyring nobody unlocks
// (its collection "does not exist"), and that one would keep the name.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// True once the keyring daemon owns its name on the bus at `address` and answers for
// its login collection, unlocked: `--daemonize` may return before either. The name is
// awaited as the bus announces it; the collection is asked for in turn, each call
// answered by the daemon after the work it has in hand. Nothing waits on a clock.
bool waitForLoginCollection(const std::string& address)
{
    GError* error = nullptr;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(address.c_str(),
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    bool unlocked = false;
    if (bus) {
        bool named = false;
        const guint watch = g_bus_watch_name_on_connection(
            bus, "org.freedesktop.secrets", G_BUS_NAME_WATCHER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, gpointer named) { *static_cast<bool*>(named) = true; },
            nullptr, &named, nullptr);
        while (!named)
            g_main_context_iteration(context, TRUE);
        g_bus_unwatch_name(watch);
        for (int attempt = 0; attempt < 10000 && !unlocked; ++attempt) {
            GVariant* answer = g_dbus_connection_call_sync(bus, "org.freedesktop.secrets",
                "/org/freedesktop/secrets/collection/login", "org.freedesktop.DBus.Properties", "Get",
                g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"), G_VARIANT_TYPE("(v)"),
                G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &error);
            if (!answer) {
                g_clear_error(&error);
                continue;
            }
            GVariant* locked = nullptr;
            g_variant_get(answer, "(v)", &locked);
            unlocked = g_variant_is_of_type(locked, G_VARIANT_TYPE_BOOLEAN) && !g_variant_get_boolean(locked);
            g_variant_unref(locked);
            g_variant_unref(answer);
        }
        g_object_unref(bus);
    }
    g_clear_error(&error);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return unlocked;
}

// A session bus of its own with a gnome-keyring daemon on it, its login keyring made and
// unlocked with a password given on standard input; everything under a temporary folder.
// The daemon leaves when the bus goes. Ready once its login collection answers unlocked.
class PrivateKeyring {
public:
    PrivateKeyring()
        : bus_("dbus-daemon",
              {"--config-file=" + writtenBusConfig(root_.path()), "--nofork", "--print-address=1",
                  "--address=unix:path=" + root_.path() + "/bus"})
    {
        address_ = bus_.readLine();
        if (address_.empty())
            throw std::runtime_error("dbus-daemon gave no address: " + bus_.output());
        std::filesystem::create_directories(root_.path() + "/run");
        std::filesystem::permissions(root_.path() + "/run", std::filesystem::perms::owner_all);
        // --daemonize returns once the daemon has started, not once it serves: see below.
        ChildProcess keyring("sh",
            {"-c", "printf %s keyring-password | exec gnome-keyring-daemon --daemonize --unlock --components=secrets"},
            {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"HOME", root_.path()}, {"XDG_DATA_HOME", root_.path() + "/data"},
                {"XDG_CONFIG_HOME", root_.path() + "/config"}, {"XDG_RUNTIME_DIR", root_.path() + "/run"}},
            root_.path() + "/keyring.log");
        if (keyring.wait() != 0)
            throw std::runtime_error("gnome-keyring-daemon did not start");
        if (!waitForLoginCollection(address_))
            throw std::runtime_error("gnome-keyring-daemon made no unlocked login keyring");
    }
    const std::string& address() const { return address_; }
    // Where the daemon keeps its keyrings.
    std::string storage() const { return root_.path() + "/data"; }

private:
    static std::string writtenBusConfig(const std::string& folder)
    {
        const std::string path = folder + "/bus.conf";
        std::ofstream(path) << kBusConfig;
        return path;
    }

    TempDir root_;
    ChildProcess bus_;
    std::string address_;
};

std::string bytesOfFilesUnder(const std::string& folder)
{
    std::string bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), {});
        }
    return bytes;
}

bool holds(const std::string& bytes, const KeychainItem& item)
{
    return bytes.find(platform::stringFromData(item.data)) != std::string::npos;
}

class KeychainInSecretService : public ServicesTest {
protected:
    static void SetUpTestSuite() { keyring_ = std::make_unique<PrivateKeyring>(); }
    static void TearDownTestSuite() { keyring_.reset(); }

    void SetUp() override
    {
        ServicesTest::SetUp();
        bus_ = std::make_unique<BusAddress>(keyring_->address());
        Keychain::useDesktopSecretService(true);
    }
    void TearDown() override
    {
        Keychain::useDesktopSecretService(false);
        bus_.reset();
        ServicesTest::TearDown();
    }

    static std::unique_ptr<PrivateKeyring> keyring_;
    std::unique_ptr<BusAddress> bus_;
};
std::unique_ptr<PrivateKeyring> KeychainInSecretService::keyring_;

TEST_F(KeychainInSecretService, SecretsLiveInTheKeyringAndNothingOfThemInTheHome)
{
    ASSERT_TRUE(Keychain::inSecretService());
    ASSERT_TRUE(Keychain::save(kToken));
    ASSERT_TRUE(Keychain::save(kPassword));
    EXPECT_EQ(Keychain::item(kToken.service), kToken);

    // A new run asks the daemon afresh.
    Keychain::useDesktopSecretService(true);
    EXPECT_EQ(Keychain::item(kPassword.service), kPassword);
    auto items = Keychain::items();
    std::ranges::sort(items, {}, &KeychainItem::service);
    EXPECT_EQ(items, (std::vector<KeychainItem>{kPassword, kToken}));

    EXPECT_FALSE(std::filesystem::exists(Keychain::path()));
    const std::string inHome = bytesOfFilesUnder(home.path());
    EXPECT_FALSE(holds(inHome, kToken) || holds(inHome, kPassword)) << "a secret is in the home";
    const std::string inKeyring = bytesOfFilesUnder(keyring_->storage());
    EXPECT_FALSE(inKeyring.empty()) << "the daemon keeps the items";
    EXPECT_FALSE(holds(inKeyring, kToken)) << "the keyring holds it encrypted";

    // Another account for a service replaces its item; removing it leaves none.
    const KeychainItem device{kToken.service, "1B4E28BA-2FA1-11D2-883F-0016D3CCA427", {}};
    ASSERT_TRUE(Keychain::save(device));
    EXPECT_EQ(Keychain::item(kToken.service), device);
    EXPECT_EQ(Keychain::items().size(), 2u);
    EXPECT_TRUE(Keychain::remove(kToken.service));
    EXPECT_FALSE(Keychain::remove(kToken.service));
    EXPECT_FALSE(Keychain::item(kToken.service));
}

TEST_F(KeychainInSecretService, TwoHomesNeverSeeEachOthersItems)
{
    ASSERT_TRUE(Keychain::save(kToken));
    const std::string first = Sandbox::home();

    TempDir other;
    Sandbox::setHome(other.path());
    EXPECT_FALSE(Keychain::item(kToken.service));
    EXPECT_TRUE(Keychain::items().empty());
    EXPECT_FALSE(Keychain::remove(kToken.service));
    const KeychainItem othersToken{kToken.service, kToken.account, platform::dataFromString("another-token")};
    ASSERT_TRUE(Keychain::save(othersToken));

    Sandbox::setHome(first);
    EXPECT_EQ(Keychain::items(), std::vector<KeychainItem>{kToken});
    Sandbox::setHome(other.path());
    EXPECT_EQ(Keychain::items(), std::vector<KeychainItem>{othersToken});
}

TEST_F(KeychainInSecretService, AHomesFileMovesIntoTheKeyringOnceAndGoes)
{
    Keychain::useDesktopSecretService(false);
    ASSERT_TRUE(Keychain::save(kToken));
    ASSERT_TRUE(Keychain::save(kPassword));
    ASSERT_TRUE(std::filesystem::exists(Keychain::path()));
    // An unreadable store an earlier run set aside, with the secrets still in it.
    std::filesystem::copy_file(Keychain::path(), Keychain::path() + ".corrupt");

    Keychain::useDesktopSecretService(true);
    auto items = Keychain::items();
    std::ranges::sort(items, {}, &KeychainItem::service);
    EXPECT_EQ(items, (std::vector<KeychainItem>{kPassword, kToken}));
    EXPECT_FALSE(std::filesystem::exists(Keychain::path()));
    EXPECT_FALSE(std::filesystem::exists(Keychain::path() + ".corrupt"));
    EXPECT_FALSE(holds(bytesOfFilesUnder(home.path()), kToken));

    // Moved once: the next run finds them in the keyring, one of each.
    Keychain::useDesktopSecretService(true);
    EXPECT_EQ(Keychain::items().size(), 2u);
}

using KeychainWithoutSecretService = ServicesTest;

TEST_F(KeychainWithoutSecretService, TheOwnersOnlyFileKeepsTheItemsAndTheLogSaysSoOnce)
{
    BusAddress nowhere("unix:path=" + home.path() + "/no-bus");
    platform::LogCapture log;
    Keychain::useDesktopSecretService(true);
    ASSERT_TRUE(Keychain::save(kToken));
    ASSERT_TRUE(Keychain::save(kPassword));
    EXPECT_EQ(Keychain::item(kToken.service), kToken);
    EXPECT_FALSE(Keychain::inSecretService());
    Keychain::useDesktopSecretService(false);

    struct stat info {};
    ASSERT_EQ(::stat(Keychain::path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const auto lines = log.lines();
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const std::string& line) { return line.find("no secret service") != std::string::npos; }),
        1)
        << "the log names the fallback once";
}

}  // namespace
