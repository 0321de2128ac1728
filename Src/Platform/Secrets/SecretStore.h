#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace Quillax {

using TSecretAttributes = std::map<QString, QString>;

struct TSecretItem {
    QString Label;
    TSecretAttributes Attributes; ///< Not hidden: the service searches by them.
    QByteArray Secret;
};

/// The desktop's Secret Service, as the back end "Secrets" offers it. A key is the attributes that tell an item from
/// the others. Everything raises when there is no service or it refuses.
class ISecretStore {
public:
    virtual ~ISecretStore() = default;

    /// Replaces the items with that key, in whatever collection; they go only once the new one is stored.
    virtual void Store(const TSecretAttributes& key, const TSecretItem& item, bool forSessionOnly) = 0;
    virtual std::optional<TSecretItem> Find(const TSecretAttributes& key) = 0;
    /// False when there was none.
    virtual bool Delete(const TSecretAttributes& key) = 0;
};

} // namespace Quillax
