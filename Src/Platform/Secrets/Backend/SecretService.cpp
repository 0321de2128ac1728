#include "Platform/Secrets/SecretStore.h"

#include "Platform/System/Backend.h"
#include "Platform/Text/Guid.h"

#include <libsecret/secret.h>

namespace Quillax {

namespace {

template <auto Free>
struct TFreeWith {
    void operator()(auto* pointer) const { Free(pointer); }
};

template <class T>
using TCounted = std::unique_ptr<T, TFreeWith<g_object_unref>>;
using TTable = std::unique_ptr<GHashTable, TFreeWith<g_hash_table_unref>>;
using TValue = std::unique_ptr<SecretValue, TFreeWith<secret_value_unref>>;
using TItems = std::vector<TCounted<SecretItem>>;

/// Calls a function whose last two parameters are a cancellable and an error, and raises that error.
auto Call(auto function, auto... arguments)
{
    GError* error = nullptr;
    const auto result = function(arguments..., nullptr, &error);
    if (!error)
        return result;
    const std::unique_ptr<GError, TFreeWith<g_error_free>> owner(error);
    throw Exception("The Secret Service could not be used: " + QString::fromUtf8(error->message));
}

TTable ToTable(const TSecretAttributes& attributes)
{
    TTable table(g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free));
    for (const auto& [name, value] : attributes)
        g_hash_table_insert(table.get(), g_strdup(name.toUtf8().constData()), g_strdup(value.toUtf8().constData()));
    return table;
}

TSecretAttributes FromTable(const TTable& table)
{
    TSecretAttributes attributes;
    GHashTableIter position;
    g_hash_table_iter_init(&position, table.get());
    for (gpointer name, value; g_hash_table_iter_next(&position, &name, &value);)
        attributes[static_cast<const char*>(name)] = static_cast<const char*>(value);
    return attributes;
}

/// One conversation with the service, which may have been restarted since the last.
class TSession {
public:
    TSession() : FBus(Call(g_bus_get_sync, G_BUS_TYPE_SESSION))
    {
        // By default, losing the bus would end the process.
        g_dbus_connection_set_exit_on_close(FBus.get(), false);
        FService.reset(Call(secret_service_open_sync, SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION));
    }

    TItems Search(const TSecretAttributes& key) const
    {
        const auto flags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
        GList* found = Call(secret_service_search_sync, FService.get(), nullptr, ToTable(key).get(), flags);
        TItems items;
        for (const GList* link = found; link; link = link->next)
            items.emplace_back(static_cast<SecretItem*>(link->data));
        g_list_free(found);
        return items;
    }

    void Store(const TSecretAttributes& attributes, const TSecretItem& item, const char* collection) const
    {
        const TValue value(secret_value_new(item.Secret.constData(), item.Secret.size(), "text/plain"));
        if (!Call(secret_service_store_sync, FService.get(), nullptr, ToTable(attributes).get(), collection,
                  item.Label.toUtf8().constData(), value.get()))
            throw Exception("The Secret Service did not store the secret");
    }

private:
    TCounted<GDBusConnection> FBus;
    TCounted<SecretService> FService;
};

void DeleteAll(const TItems& items)
{
    for (const auto& item : items)
        if (!Call(secret_item_delete_sync, item.get()))
            throw Exception("The Secret Service did not delete the secret");
}

class TSecretService : public ISecretStore {
public:
    void Store(const TSecretAttributes& key, const TSecretItem& item, bool forSessionOnly) override
    {
        const std::lock_guard lock(FMutex);
        const TSession session;
        const TItems replaced = session.Search(key);
        TSecretAttributes attributes = key;
        attributes.insert(item.Attributes.begin(), item.Attributes.end());
        // With equal attributes the service would reuse an item that is about to be deleted.
        attributes["revision"] = NewGuidText();
        session.Store(attributes, item, forSessionOnly ? SECRET_COLLECTION_SESSION : SECRET_COLLECTION_DEFAULT);
        DeleteAll(replaced);
    }

    std::optional<TSecretItem> Find(const TSecretAttributes& key) override
    {
        const std::lock_guard lock(FMutex);
        const TSession session;
        const TItems items = session.Search(key);
        if (items.empty())
            return std::nullopt;
        SecretItem* item = items.front().get();
        Call(secret_item_load_secret_sync, item);
        const TValue value(secret_item_get_secret(item));
        if (!value)
            throw Exception("The keyring that holds the secret is locked");
        gsize size = 0;
        const char* bytes = secret_value_get(value.get(), &size);
        const std::unique_ptr<char, TFreeWith<g_free>> label(secret_item_get_label(item));
        return TSecretItem{label.get(), FromTable(TTable(secret_item_get_attributes(item))), QByteArray(bytes, size)};
    }

    bool Delete(const TSecretAttributes& key) override
    {
        const std::lock_guard lock(FMutex);
        const TSession session;
        const TItems items = session.Search(key);
        DeleteAll(items);
        return !items.empty();
    }

private:
    std::mutex FMutex; ///< Replacing takes several calls.
};

} // namespace

QUILLAX_EXPORT_COMPANION(ISecretStore, TSecretService);

} // namespace Quillax
