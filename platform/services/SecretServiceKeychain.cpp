/*
 * Keeps keychain items in the desktop secret service through libsecret, under one schema with
 * three text attributes: home, service and account. Every item is found by its home, or by home
 * and service. Searches unlock and load secrets, turning each found item into a KeychainItem, and
 * fail as a whole when any read fails. Failures are logged and become nullopt or false rather than
 * being passed on. connect opens the shared service session, and disconnect drops it.
 */
#include "platform/services/SecretServiceKeychain.h"

#include "platform/foundation/Log.h"

#include <libsecret/secret.h>

#include <memory>
#include <utility>

namespace {

const SecretSchema* keychainSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "org.moravi.Keychain";
        made.flags = SECRET_SCHEMA_NONE;  // items of other schemas never match
        // A search that gives only some of these attributes matches on those alone.
        made.attributes[0] = {"home", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[2] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

struct TableRelease {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, TableRelease>;

// The texts stay owned by the caller for the table's life.
Attributes attributes(std::initializer_list<std::pair<const char*, const std::string*>> pairs)
{
    // The table is made without destroy functions, so it frees neither keys nor values and only
    // borrows the caller's strings.
    Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
    for (const auto& [name, value] : pairs)
        g_hash_table_insert(table.get(), const_cast<char*>(name), const_cast<char*>(value->c_str()));
    return table;
}

// Logs and clears a failure; true when there was one.
bool failed(GError*& error, const char* what)
{
    if (!error)
        return false;
    platform::logLine(std::string("keychain: the secret service cannot ") + what + ": " + error->message);
    g_clear_error(&error);
    return true;
}

std::optional<KeychainItem> itemOf(SecretRetrievable* found)
{
    // The attributes table is released once service and account are copied out; a missing
    // attribute reads as empty text.
    GHashTable* table = secret_retrievable_get_attributes(found);
    auto text = [&](const char* name) {
        auto* value = static_cast<const char*>(g_hash_table_lookup(table, name));
        return std::string(value ? value : "");
    };
    KeychainItem item{text("service"), text("account"), {}};
    g_hash_table_unref(table);
    GError* error = nullptr;
    SecretValue* value = secret_retrievable_retrieve_secret_sync(found, nullptr, &error);
    // A failed read or a missing secret gives no item.
    if (failed(error, "read an item") || !value)
        return std::nullopt;
    gsize size = 0;
    // The secret is taken as raw bytes with its size, so data holding zero bytes comes back whole.
    const auto* bytes = reinterpret_cast<const unsigned char*>(secret_value_get(value, &size));
    item.data.assign(bytes, bytes + size);
    secret_value_unref(value);
    return item;
}

std::optional<std::vector<KeychainItem>> searchItems(GHashTable* matching)
{
    GError* error = nullptr;
    GList* found = secret_password_searchv_sync(keychainSchema(), matching,
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        &error);
    if (failed(error, "search"))
        return std::nullopt;
    std::vector<KeychainItem> items;
    // One unreadable item makes the whole search fail rather than return a partial list.
    bool whole = true;
    for (GList* entry = found; entry; entry = entry->next) {
        if (auto item = itemOf(static_cast<SecretRetrievable*>(entry->data)))
            items.push_back(std::move(*item));
        else
            whole = false;
    }
    // The list and each item's reference are released only after every item is read.
    g_list_free_full(found, g_object_unref);
    if (!whole)
        return std::nullopt;
    return items;
}

}  // namespace

namespace SecretServiceKeychain {

std::optional<std::string> connect()
{
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        // With no error given either, the reason is "no answer". A returned text is the failure's
        // reason, and nullopt means connected.
        std::string reason = error ? error->message : "no answer";
        g_clear_error(&error);
        return reason;
    }
    // GLib ends a process whose session bus goes away; the keychain's calls fail instead.
    g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(reinterpret_cast<GDBusProxy*>(service)), FALSE);
    g_object_unref(service);  // libsecret keeps the shared one until disconnect
    return std::nullopt;
}

void disconnect()
{
    secret_service_disconnect();
}

std::optional<std::vector<KeychainItem>> items(const std::string& home)
{
    // Every item of the home, under any service and account.
    return searchItems(attributes({{"home", &home}}).get());
}

std::optional<KeychainItem> item(const std::string& home, const std::string& service)
{
    auto found = searchItems(attributes({{"home", &home}, {"service", &service}}).get());
    if (!found || found->empty())
        return std::nullopt;
    // When several items share the home and service, the first one the search returns is taken.
    return found->front();
}

bool save(const std::string& home, const KeychainItem& item)
{
    // An item with the same attributes is replaced in place; one of the service under
    // another account goes once the new one is stored, so the service is never empty.
    std::optional<KeychainItem> before = SecretServiceKeychain::item(home, item.service);
    // The value is created with an explicit length, so binary data holding zero bytes is stored
    // whole.
    SecretValue* value = secret_value_new(reinterpret_cast<const char*>(item.data.data()),
        static_cast<gssize>(item.data.size()), "application/octet-stream");
    GError* error = nullptr;
    const std::string label = "Moravi " + item.service;
    secret_password_storev_binary_sync(keychainSchema(),
        attributes({{"home", &home}, {"service", &item.service}, {"account", &item.account}}).get(),
        SECRET_COLLECTION_DEFAULT, label.c_str(), value, nullptr, &error);
    secret_value_unref(value);
    if (failed(error, "store an item"))
        return false;
    // The old item was looked up before storing. Only one under another account needs removing,
    // since one with the same account was replaced by the store. A failure to remove it is logged,
    // but save still returns true.
    if (before && before->account != item.account) {
        secret_password_clearv_sync(keychainSchema(),
            attributes({{"home", &home}, {"service", &before->service}, {"account", &before->account}}).get(), nullptr,
            &error);
        failed(error, "remove a replaced item");
    }
    return true;
}

bool remove(const std::string& home, const std::string& service)
{
    GError* error = nullptr;
    gboolean removed = secret_password_clearv_sync(
        keychainSchema(), attributes({{"home", &home}, {"service", &service}}).get(), nullptr, &error);
    // False both when the call fails and when no item matched.
    return !failed(error, "remove an item") && removed;
}

}  // namespace SecretServiceKeychain
